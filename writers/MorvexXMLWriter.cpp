/*
 * Selects the document class that fits a tax case, a case list or a data record and returns it
 * wrapped in a MorvexXMLWriterImpl that the caller has to delete. A single case is routed by its
 * steuerfallTyp, a list by its verfahren. The factories only construct the document; its XML text
 * is built later, when erzeugeXML runs on the writer, so the cases must stay alive until then.
 * Errors during construction leave the factories as exceptions, whereas erzeugeXML turns its own
 * into result codes.
 */
#include "vukoxml/MorvexXMLWriter.h"

#include <memory>
#include <typeinfo>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/MorvexDatensatzVA99.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOSteuerfallType.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"
#include "writers/MorvexFTinternXML.h"
#include "writers/MorvexXMLWriterImpl.h"
#include "writers/VukoXMLAnmst.h"

namespace vuko {
namespace vukoxml {

namespace {

// Wraps a new document in its writer; the document is released if the writer cannot be made.
template <class T>
MorvexXMLWriter* verpacke(std::unique_ptr<T> dokument) {
    MorvexXMLWriter* writer = new MorvexXMLWriterImpl<T>(dokument.get());
    // Released only after the constructor has finished: at each point where an exception can occur
    // the document has exactly one owner, and from here on the writer's destructor deletes it.
    dokument.release();
    return writer;
}

}  // namespace

MorvexXMLWriter::~MorvexXMLWriter() {}

// The case's kind picks the branch and the dynamic_cast confirms it: a case whose class does not
// match its kind ends in std::bad_cast instead of being written as something else.
MorvexXMLWriter* MorvexXMLWriter::erzeugeWriterFromSteuerfall(const vuko::data::VUkOSteuerFallBase& steuerfall,
                                                              const std::string& vorgang) {
    switch (steuerfall.steuerfallTyp) {
        case vuko::data::STEUERFALL_ERKLAERUNG: {
            // The documents keep the case for writing; they do not change it.
            const vuko::data::VUkOErklSteuerFall& erklaerung =
                dynamic_cast<const vuko::data::VUkOErklSteuerFall&>(steuerfall);
            std::unique_ptr<VukoXMLEst> dokument(
                new VukoXMLEst(const_cast<vuko::data::VUkOErklSteuerFall*>(&erklaerung), std::string(vorgang)));
            return verpacke(std::move(dokument));
        }
        case vuko::data::STEUERFALL_ANMELDUNG: {
            const vuko::data::anmst::VUkOAnmeldeSteuerFall& anmeldung =
                dynamic_cast<const vuko::data::anmst::VUkOAnmeldeSteuerFall&>(steuerfall);
            // The const_cast only satisfies the constructor's parameter type. The document stores
            // this very pointer, not a copy, and does not delete it.
            std::unique_ptr<VukoXMLAnmst> dokument(
                new VukoXMLAnmst(const_cast<vuko::data::anmst::VUkOAnmeldeSteuerFall*>(&anmeldung), vorgang));
            return verpacke(std::move(dokument));
        }
        // Another kind gives a null pointer, not an exception, so callers must test the result
        // before using it.
        default: return nullptr;
    }
}

// An advance-return list becomes one document with a block per case. A list of the other procedure
// is reduced to its first case, whose own steuerfallTyp then decides again, so this path can also
// return null.
MorvexXMLWriter* MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(const vuko::data::SteuerfallListe& liste,
                                                                   const std::string& vorgang) {
    if (liste.verfahren == vuko::xml::VERFAHREN_MORVEX_ANMELDUNG) {
        std::unique_ptr<VukoXMLAnmst> dokument(new VukoXMLAnmst(liste, vorgang));
        return verpacke(std::move(dokument));
    }
    if (liste.verfahren == vuko::xml::VERFAHREN_MORVEX_ERKLAERUNG) {
        // Only the first case is written; a list without one is refused like the
        // advance-return list constructor refuses it.
        if (liste.size() == 0) {
            throw ::VukoException("Steuerfall Liste enthaelt keine Elemente ! ", VUKO_XML_FEHLER);
        }
        // The size check above must come first, because begin() of an empty list may not be
        // dereferenced.
        const vuko::data::VUkOSteuerFallBase* erster = *liste.begin();
        if (erster == nullptr) {
            throw ::VukoException("Steuerfall-Liste NULL-Pointer \374bergeben!", VUKO_XML_FEHLER);  // übergeben
        }
        return erzeugeWriterFromSteuerfall(*erster, vorgang);
    }
    // Unlike an unknown case kind, an unknown procedure is reported by exception and not by a null
    // pointer.
    throw vuko::exception::VukoException(VUKO_NICHT_IMPLEMENTIERT, "Die Funktion ist noch nicht implementiert.");
}

MorvexXMLWriter* MorvexXMLWriter::erzeugeMorvexFTinternWriter(const MorvexDatensatzV07& datensatz,
                                                              const std::string& dataFilePath,
                                                              const std::string& vorgang) {
    std::unique_ptr<MorvexFTinternXML> dokument(new MorvexFTinternXML(datensatz, dataFilePath, vorgang));
    return verpacke(std::move(dokument));
}

MorvexXMLWriter* MorvexXMLWriter::erzeugeAnmeldesteuerXMLWriter(const MorvexDatensatzVA99& /*datensatz*/,
                                                                const std::string& /*text*/,
                                                                const std::string& vorgang) {
    // The record is not read: the list stays empty, which the document refuses.
    const vuko::data::SteuerfallListe liste;
    std::unique_ptr<VukoXMLAnmst> dokument(new VukoXMLAnmst(liste, vorgang));
    return verpacke(std::move(dokument));
}

}  // namespace vukoxml
}  // namespace vuko
