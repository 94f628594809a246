#ifndef VUKOXML_WRITERS_BESCHREIBUNGSDATEI_H
#define VUKOXML_WRITERS_BESCHREIBUNGSDATEI_H

#include <cstddef>
#include <ostream>
#include <string>

#include "vukobasis/MorvexDatensatzV07.h"

namespace vuko {
namespace vukoxml {
namespace morvexftintern {

// The description file of an internal file transfer: fixed-length text records, each with a
// 16-character head (id, version, length), built once from the legacy transfer record, the
// payload ticket and the data file. The long form holds records 100000, 100100, 100500 and
// 100600, the short form 100000 and 100999; the file ends with CR LF.
class BeschreibungsDatei {
public:
    // Reads the data file's length and the current time. ::VukoException 610301005 with
    // the path when the data file is not there, 610301001 for a blank tax office, one
    // without federal state or a state short name outside 2 to 10 characters.
    BeschreibungsDatei(const MorvexDatensatzV07& satz, const std::string& ticket, const std::string& datenDatei);
    virtual ~BeschreibungsDatei();

    // The records of the form in use, then "\r\n". The stream's state is not tested.
    std::ostream& schreibe(std::ostream& out) const;
    // True when the short form (records 100000 and 100999) is written.
    bool verwendeSatz100999() const;

    // Record 100100 positions 36-40.
    std::string getHerstellerId() const;
    // Record 100000 positions 619-623.
    std::string getDatenart() const;
    // Record 100000 positions 31-318.
    std::string getErsterTextblock() const;
    // The data file's length that record 100000 states (positions 607-618).
    long getDatenDateiLaenge() const;

    BeschreibungsDatei(const BeschreibungsDatei&) = delete;
    BeschreibungsDatei& operator=(const BeschreibungsDatei&) = delete;

private:
    static const std::size_t LAENGE_100000 = 704;
    static const std::size_t LAENGE_100100 = 128;
    static const std::size_t LAENGE_100500 = 128;
    static const std::size_t LAENGE_100600 = 640;
    static const std::size_t LAENGE_100999 = 64;

    // Head texts into positions 0-5, 6-7 and 8-15; the body filled with '*'.
    static void initialisiereSatz(char* satz, const char* id, const char* version, const char* laenge);
    // The record length that the head states.
    static std::size_t satzLaenge(const char* satz);

    // Returns the BDS2-V marker, found while the first text block is built.
    bool erzeugeSatz100000(const MorvexDatensatzV07& satz, const std::string& ticket, const std::string& datenDatei);
    void erzeugeSatz100100(const MorvexDatensatzV07& satz, bool bds2v);
    void erzeugeSatz100500(const MorvexDatensatzV07& satz);
    void erzeugeSatz100600(const MorvexDatensatzV07& satz, const std::string& datenDatei, bool bds2v);
    void erzeugeSatz100999(const std::string& ticket);

    char satz100000[LAENGE_100000];
    char satz100100[LAENGE_100100];
    char satz100500[LAENGE_100500];
    char satz100600[LAENGE_100600];
    char satz100999[LAENGE_100999];
    std::string kennung;
};

}  // namespace morvexftintern
}  // namespace vukoxml
}  // namespace vuko

#endif
