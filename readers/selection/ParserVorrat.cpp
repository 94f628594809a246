#include "readers/selection/ParserVorrat.h"

#include <mutex>

#include "platform/KeptRegistration.h"
#include "vukoxml/XercesClient.h"

namespace vuko {
namespace xml {

namespace {

struct Vorrat {
    std::mutex lock;
    boost::shared_ptr<VukoXMLParser> parser;
};

// Never destroyed: an adapter may give its parser back while the process ends.
Vorrat& vorrat() {
    static Vorrat* const v = new Vorrat();
    return *v;
}

// Called by the platform registration when only the kept parser's registration is left. The
// parser is released outside the lock: its own registration's end runs in its destructor.
void gehaltenenFreigeben() noexcept {
    boost::shared_ptr<VukoXMLParser> weg;
    {
        std::lock_guard<std::mutex> guard(vorrat().lock);
        weg.swap(vorrat().parser);
    }
}

}  // namespace

boost::shared_ptr<VukoXMLParser> parserFuerDokument() {
    boost::shared_ptr<VukoXMLParser> parser;
    {
        std::lock_guard<std::mutex> guard(vorrat().lock);
        if (vorrat().parser) {
            parser.swap(vorrat().parser);
            vuko::vukoxml::xerces::markKeptRegistration(nullptr);
        }
    }
    if (!parser) {
        parser.reset(new VukoXMLParser());
    }
    return parser;
}

void parserZurueckgeben(boost::shared_ptr<VukoXMLParser>& parser) noexcept {
    boost::shared_ptr<VukoXMLParser> zurueck;
    zurueck.swap(parser);
    if (!zurueck || zurueck.use_count() != 1) {
        return;
    }
    // Kept only while others hold the platform up: alone it would end with this parser.
    if (vuko::vukoxml::xerces::XercesClient::getActiveClientCount() <= 1) {
        return;
    }
    try {
        // The document's text, input and handler state are not kept (the converted names are).
        zurueck->prepareNextDocument();
    } catch (...) {
        return;
    }
    if (!zurueck->isReusable()) {
        return;
    }
    std::lock_guard<std::mutex> guard(vorrat().lock);
    if (!vorrat().parser) {
        vorrat().parser.swap(zurueck);
        vuko::vukoxml::xerces::markKeptRegistration(&gehaltenenFreigeben);
    }
    // A parser not kept is released after the lock (declared before the guard).
}

bool parserGehalten() {
    std::lock_guard<std::mutex> guard(vorrat().lock);
    return static_cast<bool>(vorrat().parser);
}

}  // namespace xml
}  // namespace vuko
