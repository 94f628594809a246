#include "vukoxml/steuerfall2xml.h"

#include <exception>
#include <memory>
#include <utility>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"

int steuerfall2xml(vuko::data::VUkOErklSteuerFall* steuerfall, std::string vorgang, std::string& xml,
                   std::string& fehler) {
    xml.clear();
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance("vuko.xml.interface.steuerfall2xml");
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter("steuerfall2xml");
    }
    int ergebnis = -99;
    try {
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
        ergebnis = 0;
        return ergebnis;
    } catch (::VukoException& e) {
        fehler = e.toString();
    } catch (std::exception& e) {
        fehler = e.what();
    } catch (std::exception* e) {
        fehler = e != nullptr ? e->what() : "Unbekannter Fehler";
    } catch (...) {
        fehler = "Unbekannter Fehler";
    }
    if (log != nullptr) {
        if (log->isErrorEnabled()) {
            log->error(fehler);
        }
        log->protocol("NDS2XML", 99, "Gebe Null-String zurück", 0);
    }
    return ergebnis;
}
