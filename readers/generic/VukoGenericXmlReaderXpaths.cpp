/*
 * Walks the payload of a document through a pull parser and writes each attribute value and
 * element text it meets into the tax case, addressed by its XPath. The payload walk hands every
 * value to one storing method, which tries a mapped field key first and falls back to a key built
 * from the path. A second walk over the same parser stores nothing and instead offers values to an
 * extractor until one is accepted. Both walks share the parser's current event and the member
 * moreToRead, so each must start with the parser already positioned.
 */
#include <vector>

#include "readers/SpurText.h"
#include "readers/VukoXmlRouterExtractor.h"
#include "readers/generic/GenericReaderIntern.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoGenericXmlReaderImpl.h"
#include "vukoxml/XMLAttribute.h"

namespace vuko {
namespace xml {
namespace reader {

using generic::getGenericReaderLogger;
using generic::wertFuerProtokoll;

namespace {

// The texts name paths and values: built only when their level is on.
template <typename TextFn>
void debug(TextFn text) {
    vuko::xml::debugText(getGenericReaderLogger(), text);
}

template <typename TextFn>
void info(TextFn text) {
    vuko::xml::infoText(getGenericReaderLogger(), text);
}

const std::string NICHT_GESCHRIEBEN("Ein Wert konnte unter dem Namen nicht in den Steuerfall geschrieben werden: ");
const std::string MEHRFACH(" kam mehr als einmal vor.");

}  // namespace

// False means that no key took the value, and an error has then been reported. A value skipped as
// empty counts as success, so callers may treat false as a reason to stop.
bool VukoGenericXmlReaderImpl::speichereWert(vuko::service::VUkOXPathMappingService* service,
                                             vuko::data::VUkOSteuerFallBase* fall, const std::string& pfad,
                                             std::string wert, bool istAttribut) {
    FeldSchluessel schluessel(-1, "", 0, 0);
    const FeldSchluessel ersatz(0, pfad, 1, 1);
    // A mapped value goes in exactly as it came, untrimmed and even when empty. Trimming and the
    // skipping of empty values apply only to paths without a mapping.
    if (service != nullptr && service->getFeldSchluessel(pfad, schluessel)) {
        if (!fall->setFeldWert(schluessel, wert, 0)) {
            // A field that refuses the value under its mapped key does not lose it: the same value
            // is tried again under the plain path.
            if (!fall->setFeldWert(ersatz, wert, 0)) {
                reportError(NICHT_GESCHRIEBEN + pfad);
                return false;
            }
            debug([&] {
                return ersatz.toString() + " mit '" + wertFuerProtokoll(pfad, wert) + "' eingef\374gt";
            });  // eingefügt
            return true;
        }
        debug([&] {
            return schluessel.toString() + " mit '" + wertFuerProtokoll(pfad, wert) + "' eingef\374gt";
        });  // eingefügt
        return true;
    }
    if (istAttribut) {
        // Tested before trimming, so an attribute holding only blanks is still stored, as an empty
        // value. Element text is trimmed first, because the indentation between tags would
        // otherwise be stored as data.
        if (wert.empty()) {
            return true;
        }
        wert = vuko::vukoutil::trim(wert);
    } else {
        vuko::vukoutil::inPlaceTrim(wert);
        if (wert.empty()) {
            return true;
        }
    }
    if (!fall->setFeldWert(ersatz, wert, 0)) {
        reportError(NICHT_GESCHRIEBEN + pfad);
        return false;
    }
    if (istAttribut) {
        debug([&] {
            return ersatz.toString() + " mit '" + wertFuerProtokoll(pfad, wert) + "' eingef\374gt";
        });  // eingefügt
    } else {
        info([&] {
            return "Textdaten ohne g\374ltiges Mapping! Wird unter " + ersatz.toString() + " eingef\374gt";
        });  // gültiges, eingefügt
    }
    return true;
}

vuko_fehlercode VukoGenericXmlReaderImpl::bearbeiteXpaths(boost::shared_ptr<VukoXMLParser> p,
                                                          vuko::service::VUkOXPathMappingService* service,
                                                          vuko::data::VUkOSteuerFallBase* fall) {
    debug([&] { return std::string("Elemente lesen"); });
    std::string wurzel;
    bool erstesElementAusstehend = true;
    const Unterfallart ufa = fall->getUnterfallart();
    // For these three kinds Nutzdaten itself is the root; otherwise it is the first element
    // inside. With <Nutzdaten><A x="1"><B>2</B></A></Nutzdaten> the usual case takes A as root,
    // skips x, offers B and stops at the end of A. Here A/@x is offered too, and the walk runs to
    // the end of Nutzdaten.
    if (ufa.compare(vuko::xml::UNTERFALLART_DUE_ANMELDEN) == 0 ||
        ufa.compare(vuko::xml::UNTERFALLART_DUE_ABMELDEN) == 0 ||
        ufa.compare(vuko::xml::UNTERFALLART_DUE_UMMELDEN) == 0) {
        wurzel = generic::ELEMENT_NUTZDATEN;
        erstesElementAusstehend = false;
    }
    moreToRead = parseToElement(generic::ELEMENT_NUTZDATEN, generic::ELEMENT_NUTZDATENBLOCK);
    // An empty-element Nutzdaten opens and closes in one step: its payload is empty.
    const bool leer =
        p->hasNewElement() && p->elementWasClosed() && p->getNameofClosedElement() == generic::ELEMENT_NUTZDATEN;
    bool weiter = !leer && parseNext();
    debug([&] { return "Schleifenanfang Element " + p->getCurrentXpath(); });

    std::string text;
    // One event can report an opening, text and a closing together, so the three are handled in
    // that order within a pass.
    while (weiter) {
        if (erstesElementAusstehend) {
            if (p->hasNewElement()) {
                info([&] {
                    return "Attributauswertung f\374r Element " + p->getCurrentXpath() +
                           " wurde \374bersprungen.";  // für, übersprungen
                });
                wurzel = p->getLastElementData().getName();
                erstesElementAusstehend = false;
                // An empty-element tag opens and closes the payload root in one step.
                if (p->elementWasClosed() && p->getNameofClosedElement() == wurzel) {
                    weiter = false;
                }
            } else if (p->elementWasClosed() && p->getNameofClosedElement() == generic::ELEMENT_NUTZDATEN) {
                // Nutzdaten closed before any payload root: the payload is empty.
                weiter = false;
            }
        } else {
            if (p->hasNewElement()) {
                debug([&] { return "Element " + p->getCurrentXpath() + " wurde ge\366ffnet."; });  // geöffnet
                // Text seen before a child element is dropped here. For <A>x<B>y</B>z</A>, B gets
                // y and A gets only z.
                text.clear();
                const std::string elementPfad = p->getCurrentXpath();
                // Copied: the record is overwritten by the next opened element.
                const std::vector<vuko::vukoxml::parser::XMLAttribute> attribute =
                    p->getLastElementData().getAttributes();
                for (const vuko::vukoxml::parser::XMLAttribute& attribut : attribute) {
                    const std::string pfad = elementPfad + "/@" + attribut.getLocalName();
                    debug([&] { return "Untersuche: " + pfad; });
                    if (!speichereWert(service, fall, pfad, attribut.getValue(), true)) {
                        // The first value that cannot be stored ends the reading. Values written
                        // before it stay in the case.
                        return VUKO_XML_FEHLER;
                    }
                }
            }
            if (p->hasNewText()) {
                // Appended, since the text of one element may arrive in several pieces.
                text += p->getLastTextData();
            }
            if (p->elementWasClosed()) {
                const std::string elementPfad = p->getCurrentXpath();
                debug([&] { return "Element " + elementPfad + " wurde geschlossen."; });
                const std::string& geschlossen = p->getNameofClosedElement();
                if (geschlossen == wurzel || geschlossen == generic::ELEMENT_MORVEX) {
                    // Only ends the loop after this pass: the text of the closing element is still
                    // stored below.
                    weiter = false;
                }
                const bool gespeichert = speichereWert(service, fall, elementPfad, text, false);
                text.clear();
                if (!gespeichert) {
                    return VUKO_XML_FEHLER;
                }
            }
        }
        if (weiter) {
            weiter = parseNext();
            // Not touched when the payload's end stopped the loop, so the look-ahead below still
            // runs. If the input itself ran out, this becomes false and the look-ahead is skipped.
            moreToRead = weiter;
        }
    }

    // Look ahead for a further payload or block; the event that ended the payload is not looked at again.
    while (moreToRead) {
        parseNext();
        if (p->hasNewElement()) {
            debug([&] { return "Element " + p->getCurrentXpath() + " wurde ge\366ffnet."; });  // geöffnet
            const std::string name = p->getLastElementData().getName();
            // Tested before Nutzdaten: where Nutzdaten is the root, a second one is reported as
            // several tax cases, not as repeated Nutzdaten.
            if (name == wurzel) {
                reportError(name + MEHRFACH);
                return VUKO_IO_READER_MEHRERE_STEUERFAELLE;
            }
            if (name == generic::ELEMENT_NUTZDATEN) {
                reportError(name + MEHRFACH);
                return VUKO_IO_READER_MEHRFACHE_NUTZDATEN;
            }
            if (name == generic::ELEMENT_NUTZDATENBLOCK) {
                return VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE;
            }
        }
    }
    return VUKO_OK;
}

// Examines the parser's current event before moving on, so a value in the event the caller stopped
// at is not missed. Returns true once the extractor accepts a value, false if the document ends
// first.
bool VukoGenericXmlReaderImpl::extrahiereWert(boost::shared_ptr<VukoXMLParser> p,
                                              boost::shared_ptr<VukoXmlRouterExtractor> extractor) {
    bool gefunden = false;
    bool weiter = true;
    std::string text;
    while (weiter) {
        if (p->hasNewElement()) {
            text.clear();
            // The name is asked first, so paths are built and attributes copied only for elements
            // the extractor cares about.
            if (extractor->untersucheElementname(getCurrentElementName())) {
                const std::string elementPfad = p->getCurrentXpath();
                const std::vector<vuko::vukoxml::parser::XMLAttribute> attribute =
                    p->getLastElementData().getAttributes();
                for (const vuko::vukoxml::parser::XMLAttribute& attribut : attribute) {
                    if (extractor->untersucheElementpfad(elementPfad + "/@" + attribut.getLocalName(),
                                                         attribut.getValue())) {
                        // No break here: the remaining attributes of this element are still
                        // offered, and so is its text if it closes in the same event.
                        gefunden = true;
                        weiter = false;
                    }
                }
            }
        }
        if (p->hasNewText()) {
            text += p->getLastTextData();
        }
        if (p->elementWasClosed()) {
            const std::string geschlossen = p->getNameofClosedElement();
            if (geschlossen == generic::ELEMENT_MORVEX) {
                weiter = false;
            }
            debug([&] {
                return geschlossen + " geschlossen. Wird untersucht. Text: " + wertFuerProtokoll(geschlossen, text);
            });
            // The name is asked again because the element closing now may be an outer one, opened
            // many events earlier. Its text is passed on untrimmed.
            if (extractor->untersucheElementname(geschlossen) &&
                extractor->untersucheElementpfad(p->getCurrentXpath(), text)) {
                gefunden = true;
                weiter = false;
            }
            text.clear();
        }
        if (weiter) {
            weiter = parseNext();
            // After a match the parser stays on the matching event and moreToRead keeps its last
            // value, so a caller can go on from there.
            moreToRead = weiter;
        }
    }
    return gefunden;
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
