// XPath evaluation: before a first NUL byte the expression, after it the document. Without a
// NUL byte the whole input is the document and a few fixed expressions are asked.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XPathEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    const std::pair<std::string, std::string> teile = vuko_fuzz::splitAtNul(vuko_fuzz::asString(data, size));
    std::vector<std::string> ausdruecke;
    if (!teile.first.empty()) {
        ausdruecke.push_back(teile.first);
    } else {
        ausdruecke = {"/", "//*", "/*/*[1]", "//@*", "//text()"};
    }
    // Any input gives an evaluator; an expression either answers or fails with the code its
    // header names.
    const vuko::vukoxml::XPathEvaluator evaluator(teile.second.data(), teile.second.size());
    for (const std::string& ausdruck : ausdruecke) {
        try {
            evaluator.extrahiereXPath(ausdruck);
        } catch (const vuko::exception::VukoException& e) {
            vuko_fuzz::require(e.getErrorcode() == 610001001, "extrahiereXPath: a code other than 610001001");
        } catch (...) {
            vuko_fuzz::escaped("extrahiereXPath");
        }
    }
    vuko_fuzz::resetProcessState();
    return 0;
}
