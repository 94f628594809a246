#ifndef VUKOXML_WRITERS_MORVEXXMLWRITERIMPL_H
#define VUKOXML_WRITERS_MORVEXXMLWRITERIMPL_H

#include <exception>
#include <ostream>
#include <string>

#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/XmlModuleLogger.h"

namespace vuko {
namespace vukoxml {

// The writer of one document of class T, which it owns. Of T it needs toXmlString()
// (declaration plus element tree) and a virtual destructor.
template <class T>
class MorvexXMLWriterImpl : public MorvexXMLWriter {
public:
    // Takes ownership of the document.
    explicit MorvexXMLWriterImpl(T* neuesDokument) : dokument(neuesDokument) {}
    ~MorvexXMLWriterImpl() override {
        if (dokument != nullptr) {
            delete dokument;
        }
    }
    // One owner only.
    MorvexXMLWriterImpl(const MorvexXMLWriterImpl&) = delete;
    MorvexXMLWriterImpl& operator=(const MorvexXMLWriterImpl&) = delete;

    int erzeugeXML(std::string& xml) override {
        try {
            std::string text = dokument->toXmlString();
            xml.swap(text);
            return 0;
        } catch (const vuko::exception::VukoException& e) {
            logFehler(PREFIX(), e.what());
            return fehlercode(e);
        } catch (const std::exception& e) {
            logFehler(PREFIX(), e.what());
            return VUKO_ALLGEMEINER_FEHLER;
        } catch (...) {
            logFehler("Unbekannte Ausnahme bei Erzeugung des XML aufgetreten!", nullptr);
            return VUKO_ALLGEMEINER_FEHLER;
        }
    }

    int erzeugeXML(std::ostream& out) override {
        try {
            const std::string text = dokument->toXmlString();
            out << text;
            // A stream that failed has not received the document.
            return out.fail() ? VUKO_ALLGEMEINER_FEHLER : 0;
        } catch (const vuko::exception::VukoException& e) {
            return fehlercode(e);
        } catch (const std::exception&) {
            return VUKO_ALLGEMEINER_FEHLER;
        } catch (...) {
            return VUKO_ALLGEMEINER_FEHLER;
        }
    }

private:
    static const char* PREFIX() { return "Ausnahme bei Erzeugung des XML aufgetreten: "; }

    // The exception's code; one without a code is the general failure, since 0 would
    // report a document that was never produced.
    static int fehlercode(const vuko::exception::VukoException& e) {
        const int code = e.getErrorcode();
        return code != 0 ? code : VUKO_ALLGEMEINER_FEHLER;
    }

    // Writes text followed by detail (if any) to the library-wide logger at error level.
    static void logFehler(const char* text, const char* detail) noexcept {
        try {
            vuko::logger::Logger* logger = getXmlModuleLogger();
            if (logger != nullptr && logger->isErrorEnabled()) {
                std::string meldung(text);
                if (detail != nullptr) {
                    meldung += detail;
                }
                logger->error(meldung);
            }
        } catch (...) {
            // Logging must not turn a result code back into an exception.
        }
    }

    T* dokument;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
