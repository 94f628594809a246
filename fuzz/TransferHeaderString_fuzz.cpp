// Wrapping the data part of arbitrary messages with a fresh transfer header. Before a first
// NUL byte the input may carry '|'-separated header values (procedure, data kind, sub-kind,
// test marker, manufacturer, ticket); after it comes the message.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "fuzz/FuzzSupport.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

std::vector<std::string> felder(const std::string& text) {
    std::vector<std::string> teile;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type bar = text.find('|', start);
        teile.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return teile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    const std::pair<std::string, std::string> teile = vuko_fuzz::splitAtNul(vuko_fuzz::asString(data, size));
    std::vector<std::string> werte = {"MorvexErklaerung", "ESt", "10", "700000001", "12345", "2024010112345678901"};
    if (!teile.first.empty()) {
        const std::vector<std::string> gegeben = felder(teile.first);
        for (std::size_t i = 0; i < gegeben.size() && i < werte.size(); ++i) werte[i] = gegeben[i];
    }
    std::string fehlertext;
    std::string nachricht = teile.second;
    long code = 0;
    try {
        boost::shared_ptr<VukoXMLTransferheader> alt;
        const Veranlagungszeitraum zeitraum("2023", "YYYY");
        code = VukoXMLTransferheader::createTransferHeaderString(fehlertext, nachricht, werte[0], werte[1], werte[2],
                                                                 "send-Auth", werte[3], werte[4], "Lieferant", "ZERT",
                                                                 "9.9", alt, zeitraum, werte[5]);
    } catch (...) {
        vuko_fuzz::escaped("createTransferHeaderString");
    }
    // A code leaves the caller's text as it was; 0 hands out a document.
    vuko_fuzz::require(code == 0 || nachricht == teile.second, "createTransferHeaderString: text changed with a code");
    vuko_fuzz::require(code != 0 || !nachricht.empty(), "createTransferHeaderString: 0 with an empty text");
    vuko_fuzz::resetProcessState();
    return 0;
}
