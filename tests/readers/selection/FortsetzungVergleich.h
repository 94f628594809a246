#ifndef VUKOXML_TESTS_READERS_SELECTION_FORTSETZUNGVERGLEICH_H
#define VUKOXML_TESTS_READERS_SELECTION_FORTSETZUNGVERGLEICH_H

// A reading run through the entry that continues the header reading's walk, against one that
// parses the document from its start: everything the caller can see of either as one text.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "readers/LeseErgebnis.h"
#include "readers/selection/SelectionTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"

namespace fortsetzungvergleich {

const vuko::xml::input_type_t TYPEN[] = {vuko::xml::INPUT_TYPE_UNBEKANNT, vuko::xml::INPUT_TYPE_MDS,
                                         vuko::xml::INPUT_TYPE_NDS};

// One reading run through the entry, everything the caller can see of it as one text.
// vomAnfang: the readers parse the document from its start. fortsetzbar: whether the run
// could continue the header reading's walk.
inline std::string lies(const std::string& xml, vuko::xml::input_type_t typ, bool vomAnfang,
                        bool* fortsetzbar = nullptr) {
    vuko::standin::clearLogRecords();
    VukoXMLReader::setLastErrors("vorher");
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> a = selectiontest::adapter(xml, typ);
    if (fortsetzbar != nullptr) *fortsetzbar = a->kopfFortsetzbar();
    if (vomAnfang) a->leseVomAnfang();
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    std::string aus = std::to_string(a->leseDatensaetze(liste, pe)) + "|" + VukoXMLReader::getLastErrors();
    std::unique_ptr<VukoXMLTransferheader> kopie;
    aus += "|" + std::to_string(selectiontest::leseHeaderKopie(*a, kopie));
    if (kopie) aus += "|" + kopie->toXmlString();
    aus += "|" + liste.verfahren + faelleUndBefunde(liste, pe);
    for (const auto& b : pe.befunde()) aus += "|" + b.name + ":" + b.meldung;
    a.reset();
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecords()) {
        aus += "\n" + r.category + " " + std::to_string(static_cast<int>(r.level)) + " " + r.context + " " + r.text +
               " " + std::to_string(r.code);
    }
    return aus;
}

// The document and cuts of it at random places (the same for the same document).
inline std::vector<std::string> mitSchnitten(const std::string& xml, int schnitte) {
    std::vector<std::string> alle = {xml};
    std::mt19937 zufall(static_cast<unsigned>(xml.size()));
    for (int i = 0; i < schnitte; ++i) {
        alle.push_back(xml.substr(0, std::uniform_int_distribution<std::size_t>(0, xml.size())(zufall)));
    }
    return alle;
}

// The two ways agree on the document and its cuts, for every input type.
inline void pruefeBeideWege(const std::string& xml, int schnitte = 8) {
    for (const std::string& text : mitSchnitten(xml, schnitte)) {
        for (const vuko::xml::input_type_t typ : TYPEN) {
            EXPECT_EQ(lies(text, typ, true), lies(text, typ, false)) << typ << "\n" << text.substr(0, 600);
        }
    }
}

}  // namespace fortsetzungvergleich

#endif
