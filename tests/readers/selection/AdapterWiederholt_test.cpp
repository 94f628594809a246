// An adapter keeps one parser for its header reading and its readers: reading its document
// again, and adapters of other documents read in between, give byte for byte what a new
// adapter gives, for sound documents, refused ones, both income-tax layouts and documents
// with comments and processing instructions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "readers/LeseErgebnis.h"
#include "readers/selection/SelectionTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"

using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// The header an adapter hands out, as text.
std::string kopf(VUkOXMLReaderAdapter& a) {
    std::unique_ptr<VukoXMLTransferheader> kopie;
    const vuko_fehlercode rc = selectiontest::leseHeaderKopie(a, kopie);
    return std::to_string(rc) + "|" + (kopie ? kopie->toXmlString() : "-") + "|" + VukoXMLReader::getLastErrors();
}

// One reading of the records, as text: the status, the cases' fields, the findings, the errors.
std::string datensaetze(VUkOXMLReaderAdapter& a) {
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    std::string aus = std::to_string(a.leseDatensaetze(liste, pe));
    aus += faelleUndBefunde(liste, pe);
    liste.clear();
    return aus + "|" + VukoXMLReader::getLastErrors();
}

const std::string KEIN_KOPF = "Es wurde kein Transferheader gelesen.";

TEST(AdapterWiederholtTest, ReadingAgainAndInBetweenGivesWhatANewAdapterGives) {
    selectiontest::frischeDienste();
    const std::vector<std::string> alle = selectiontest::vieleTexte();
    for (const vuko::xml::input_type_t typ : {vuko::xml::INPUT_TYPE_UNBEKANNT, vuko::xml::INPUT_TYPE_NDS}) {
        // What a new adapter gives for each text.
        std::vector<std::string> neu;
        std::vector<bool> mitKopf;
        for (const std::string& xml : alle) {
            mitKopf.push_back(kopf(*selectiontest::adapter(xml, typ)).find("|-|") == std::string::npos);
            std::unique_ptr<VUkOXMLReaderAdapter> a = selectiontest::adapter(xml, typ);
            std::string lesen = datensaetze(*a);
            lesen += "\n--\n" + kopf(*a);
            neu.push_back(lesen);
        }
        // Every adapter alive at once, each reading its text three times, one after the other.
        std::vector<std::unique_ptr<VUkOXMLReaderAdapter>> adapter;
        for (const std::string& xml : alle) adapter.push_back(selectiontest::adapter(xml, typ));
        for (int runde = 0; runde < 3; ++runde) {
            for (std::size_t i = 0; i < alle.size(); ++i) {
                SCOPED_TRACE(std::to_string(typ) + " " + std::to_string(runde) + " " + std::to_string(i));
                std::string lesen = datensaetze(*adapter[i]);
                lesen += "\n--\n" + kopf(*adapter[i]);
                // A reading that took the header the adapter had read leaves it nothing to read
                // again; an adapter that read none gives the reason again.
                const std::string::size_type nachher = neu[i].find("\n--\n") + 4;
                if (runde > 0 && mitKopf[i] && neu[i].compare(neu[i].find('|', nachher), 3, "|-|") == 0) {
                    const std::string code = neu[i].substr(nachher, neu[i].find('|', nachher) - nachher);
                    EXPECT_EQ("1|" + KEIN_KOPF + "\n--\n" + code + "|-|" + KEIN_KOPF, lesen);
                } else {
                    EXPECT_EQ(neu[i], lesen);
                }
            }
        }
    }
}

}  // namespace
