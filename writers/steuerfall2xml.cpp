/*
 * Gives callers a plain function that turns a case into XML text and reports failures by return
 * code and text instead of by exception. It creates the document object, asks it for the text and
 * translates whatever is thrown.
 */
#include "vukoxml/steuerfall2xml.h"

#include <exception>
#include <memory>
#include <utility>

#include "platform/CurrentFailure.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"

// Returns 0 with the text in xml, or -99 with xml empty. fehler is written only on failure and
// otherwise keeps the caller's content, so the return code decides.
int steuerfall2xml(vuko::data::VUkOErklSteuerFall* steuerfall, std::string vorgang, std::string& xml,
                   std::string& fehler) {
    xml.clear();
    // Declared outside the try block so that the report at the end can use it; it is still null if
    // getInstance throws.
    vuko::logger::Logger* log = nullptr;
    try {
        log = vuko::logger::Logger::getInstance("vuko.xml.interface.steuerfall2xml");
        if (log != nullptr && log->isDebugEnabled()) {
            log->traceEnter("steuerfall2xml");
        }
        // Destroyed before any handler runs.
        const std::unique_ptr<VukoXMLEst> dokument(new VukoXMLEst(steuerfall, vorgang));
        if (log != nullptr && log->isDebugEnabled()) {
            log->debug("XML-Objekt wird erstellt. Neue Version");
        }
        std::string text = dokument->toXmlString();
        if (log != nullptr && log->isDebugEnabled()) {
            log->debug("XML-String wurde erstellt.");
        }
        xml = std::move(text);  // the text can be megabytes; no copy
        if (log != nullptr && log->isDebugEnabled()) {
            log->traceLeave("steuerfall2xml");
        }
        return 0;
    } catch (...) {
        // Needed although xml was cleared at the start: the trace call after the move can still
        // throw, and xml then already holds the text.
        xml.clear();
        // Under a failed allocation the text itself may not be made; the result still is -99.
        vuko::vukoxml::reportQuietly([&fehler] { fehler = vuko::vukoxml::currentStandardFailureText(); });
    }
    // Runs after the handler, once fehler has been filled, because it logs that text.
    vuko::vukoxml::reportQuietly([log, &fehler] {
        if (log != nullptr) {
            if (log->isErrorEnabled()) {
                log->error(fehler);
            }
            log->protocol("NDS2XML", 99, "Gebe Null-String zur\374ck", 0);  // zurück
        }
    });
    return -99;
}
