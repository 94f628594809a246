#ifndef VUKOXML_READERS_EST_ESTNDSXMLREADER_V0_H
#define VUKOXML_READERS_EST_ESTNDSXMLREADER_V0_H

#include "vukobasis/SteuerFallId.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"

namespace vuko {
namespace xml {

// Reads a declaration of the older NDS layout (NDSV opening record, NDSD forms holding Daten
// fields) with the parser and collector lent by the NDS reader's walk.
class EstNdsXmlReader_V0 : public EstNdsXmlReader {
public:
    EstNdsXmlReader_V0();
    ~EstNdsXmlReader_V0() override;

    // Logger "vuko.xml.readers.est.v0", asked for at every call.
    virtual vuko::logger::Logger* getLogger();

    // Lends the creator's parser (standing on the opened NDSV) and collector for one reading.
    void leiheParser(const boost::shared_ptr<VukoXMLParser>& geliehen, PruefErgebnis* ergebnis);
    // The more-to-read flag after the reading, for the creator's walk.
    bool hatMehrZuLesen() const { return moreToRead; }

    vuko::data::VUkOErklSteuerFall* readEstJahressteuererklaerung();
    vuko::data::VUkOErklSteuerFall* readEstJahressteuererklaerungVorsatz();
    void readEstJahressteuererklaerungVordruck(SteuerFallId id, vuko::data::VUkOErklSteuerFall* fall);
    void readEstJahressteuererklaerungDaten(int lfdNr, vuko::data::VUkOErklSteuerFall* fall);

private:
    void traceEnter(const char* text);
    void traceLeave(const char* text);
};

}  // namespace xml
}  // namespace vuko

#endif
