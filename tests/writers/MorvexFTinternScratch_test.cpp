/*
 * Writes the finished documents for data files of 0, 8184 and 8185 bytes to disk, going through
 * the factory and its writer each time; apart from the return code it checks nothing.
 */
#include <fstream>
#include <memory>
#include <gtest/gtest.h>
#include "support/TestPaths.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "vukobasis/MTID.h"
#include "vukoxml/MorvexXMLWriter.h"
TEST(Scratch, Dokumente) {
    ftintern_test::standardZustand();
    std::string dir = vuko_test::temporaryDirectory();
    std::string pfad = dir + "/daten.nds.cry.bes";
    for (int n : {0, 8184, 8185}) {
        // Restarts the ticket numbering, so each document is independent of those before it.
        vuko::common::MTID::resetStandIn();
        ftintern_test::schreibeDatei(pfad, ftintern_test::datenBytes(n));
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> w(vuko::vukoxml::MorvexXMLWriter::erzeugeMorvexFTinternWriter(ftintern_test::beispielSatz(), pfad, "send-Auth"));
        std::string xml;
        ASSERT_EQ(w->erzeugeXML(xml), 0);
        std::ofstream("/tmp/ftscratch/dok_" + std::to_string(n) + ".xml", std::ios::binary) << xml;
    }
}
