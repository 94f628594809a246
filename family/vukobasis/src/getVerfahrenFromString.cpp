#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/getVerfahrenFromString.h"

#include <map>
#include "Aufzeichnung.h"

namespace vuko {

namespace {
struct VerfahrenZustand {
    std::map<std::string, std::string> abbildung;
    std::vector<std::string> anfragen;
};
VerfahrenZustand& zustand() {
    static VerfahrenZustand z;
    return z;
}
}  // namespace

const std::string& getVerfahrenFromString(const std::string& verfahren) {
    VerfahrenZustand& z = zustand();
    standin::aufzeichnen(z.anfragen, verfahren);
    const auto it = z.abbildung.find(verfahren);
    return it != z.abbildung.end() ? it->second : verfahren;
}

namespace standin {

void setVerfahrenAbbildung(const std::string& von, const std::string& nach) { zustand().abbildung[von] = nach; }
const std::vector<std::string>& verfahrenAnfragen() { return zustand().anfragen; }
void resetVerfahrenAbbildung() {
    zustand().abbildung.clear();
    zustand().anfragen.clear();
}

}  // namespace standin
}  // namespace vuko
