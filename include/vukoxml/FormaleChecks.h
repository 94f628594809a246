#ifndef VUKOXML_FORMALECHECKS_H
#define VUKOXML_FORMALECHECKS_H

#include <string>
#include <vector>

#include "vukobasis/PruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace io {
namespace checks {

// Base of the formal checks: reports findings with the texts of the message table into a
// check-result collector, and offers the numeric, tax-number, length and control-character
// tests. Every check returns true when the value passes.
class VUKOXML_EXPORT FormaleChecks {
public:
    FormaleChecks();
    virtual ~FormaleChecks();

    virtual bool istNumerisch(const std::string& value) const;

    // Scans the whole text with the standard table.
    virtual bool containsSteuerzeichen(const std::string& text, std::string& found);
    // Scans the first length bytes (0: the whole text) with the standard table.
    virtual bool containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                       std::string& found);
    // The scan: position gets the offset of the first forbidden byte (largest value when
    // none), found its description; throws ::VukoException 610301001 when length runs past
    // the end of the text.
    virtual bool containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                       const std::vector<bool>& table, std::string& found);

    virtual bool isAbstract();

    // 256 flags by byte value: the control characters except tab, line feed and carriage return.
    virtual const std::vector<bool>& getSteuerzeichenListe() const;
    // The standard table with tab, line feed and carriage return forbidden as well.
    virtual const std::vector<bool>& getSteuerzeichenListeMitNewline() const;

    // A finding without field name.
    virtual void addError(int code, const std::string& text, PruefErgebnis* collector) const;
    // A finding; an empty text takes the message from the message table.
    virtual void addError(const std::string& name, int code, const std::string& text, PruefErgebnis* collector) const;

    // False only when the basis library's tax-number check answers "invalid".
    virtual bool checkSteuernummer(std::string number) const;
    // True when min <= the value's length <= max; otherwise a finding with the code.
    virtual bool checkStringLimits(unsigned int min, unsigned int max, std::string value, int code,
                                   PruefErgebnis* collector, const std::string& text) const;

protected:
    vuko::logger::Logger* logger;
};

}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
