#ifndef VUKOXML_ERRORMESSAGES_H
#define VUKOXML_ERRORMESSAGES_H

#include <map>
#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace io {
namespace checks {
namespace errors {

// The numbered texts of the formal checks: an error-text table (findings without a field
// name) and a Kennzahl-text table (findings that name a field). Every object owns its own
// tables; a lookup of an unknown code inserts an empty text for it.
class VUKOXML_EXPORT ErrorMessages {
public:
    ErrorMessages();
    ~ErrorMessages();

    // (Re)assigns every entry of both tables.
    void init();

    std::string getErrorMessage(int code);
    std::string getKennzahlMessage(int code);

    // The text with the first "%0%" .. "%3%" replaced in turn by p0 .. p3; missing
    // parameters count as empty texts.
    std::string getFormattedErrorMessage(int code, const std::string& p0);
    std::string getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1);
    std::string getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1, const std::string& p2);
    std::string getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1, const std::string& p2,
                                         const std::string& p3);
    std::string getFormattedKennzahlMessage(int code, const std::string& p0);
    std::string getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1);
    std::string getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1,
                                            const std::string& p2);
    std::string getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1,
                                            const std::string& p2, const std::string& p3);

protected:
    bool initialisiert;
    std::map<int, std::string> fehlerTexte;
    std::map<int, std::string> kennzahlTexte;
};

}  // namespace errors
}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
