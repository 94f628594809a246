#include "vukoxml/VukoException.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Level;
using vuko::logger::Logger;

namespace {

class VukoExceptionTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

TEST_F(VukoExceptionTest, MessageAndCodeAreSetOnceOnly) {
    // An empty message and VUKO_OK count as not yet set, so the setters below are still open after
    // construction.
    VukoException e("", VUKO_OK);
    std::string empty;
    e.setMessage(empty);  // empty text leaves the message settable
    e.setCode(VUKO_OK);   // so does code 0
    std::string text = "erste";
    e.setMessage(text);
    e.setCode(VUKO_XML_FEHLER);
    EXPECT_EQ(e.toString(), "erste");
    EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);

    std::string second = "zweite";
    try {
        e.setMessage(second);
        FAIL() << "second setMessage accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "VukoException: Message kann nur einmal gesetzt werden!");
    }
    try {
        e.setCode(VUKO_IO_READER_FORMALE_FEHLER);
        FAIL() << "second setCode accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "VukoException: Fehlercode kann nur einmal gesetzt werden!");
    }
    // The refused calls threw without changing anything: the first text and code still stand.
    EXPECT_EQ(e.toString(), "erste");
    EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    // The base keeps what the constructor gave it.
    EXPECT_EQ(e.getMessage(), "");
    EXPECT_EQ(e.getErrorcode(), VUKO_OK);
}

TEST_F(VukoExceptionTest, BaseHandlerSeesConstructionValues) {
    try {
        VukoException e("Fehler", VUKO_XML_FEHLER);
        // Throwing a named object copies or moves it into the exception, so message and code have
        // to survive that. The handler catches by reference, which keeps what() dispatching on the
        // thrown type.
        throw e;
    } catch (const vuko::exception::VukoException& base) {
        EXPECT_EQ(base.getMessage(), "Fehler");
        EXPECT_EQ(base.getErrorcode(), VUKO_XML_FEHLER);
        EXPECT_STREQ(base.what(), "Fehler");
    }
}

TEST_F(VukoExceptionTest, SubclassCodesAndFixedMessages) {
    std::string m = "m";
    struct Row {
        // Being a reference, it reads the subclass object itself without slicing; the objects are
        // declared before the table and outlive it.
        const VukoException& e;
        const char* message;
        vuko_fehlercode code;
    };
    VukoEmptyFileException empty(m);
    VukoFileAccessException access("m");
    VukoFileNotFoundException notFound("m");
    VukoKennzahlFalscherDezimaltrennerException separator;
    VukoKennzahlFalscherDezimaltrennerException separatorText("m");
    VukoKennzahlNotFoundException kennzahl("m");
    VukoRuntimeException runtime("m");
    VukoUnexpectedFileFormatException format(m);
    VukoXMLException xml;
    VukoXMLException xmlText("m");
    VukoXMLException xmlCode("m", VUKO_XML_FEHLERHAFTER_INHALT);
    // Without a text this one reports "VukoXMLException", the same default as xml above, not its
    // own class name.
    VukoXmlFatalParseException fatal;
    VukoXmlFatalParseException fatalText("m");
    const Row rows[] = {
        {empty, "m", VUKO_XML_FEHLER},
        {access, "m", VUKO_XML_FEHLER},
        {notFound, "m", VUKO_XML_FEHLER},
        {separator, "VukoKennzahlFalscherDezimaltrennerException", VUKO_IO_READER_FORMALE_FEHLER},
        {separatorText, "m", VUKO_IO_READER_FORMALE_FEHLER},
        {kennzahl, "m", VUKO_XML_FEHLER},
        {runtime, "m", VUKO_XML_FEHLER},
        {format, "m", VUKO_XML_FEHLER},
        {xml, "VukoXMLException", VUKO_XML_FEHLER},
        {xmlText, "m", VUKO_XML_FEHLER},
        {xmlCode, "m", VUKO_XML_FEHLERHAFTER_INHALT},
        {fatal, "VukoXMLException", VUKO_XML_FEHLER},
        {fatalText, "m", VUKO_XML_FEHLER},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.e.toString(), row.message);
        EXPECT_EQ(row.e.getCode(), row.code) << row.message;
        // With no setter called, the base's code equals the derived one; after setCode the two
        // differ, as the first test shows.
        EXPECT_EQ(row.e.getErrorcode(), row.code) << row.message;
    }
}

TEST_F(VukoExceptionTest, WritesExactlyTheMessageAsOneDebugRecord) {
    { VukoException quiet("leise", VUKO_XML_FEHLER); }
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.exception").empty());

    // Debug has to be on before the object is built. The braces end its life before the records
    // are read, so a second record from its destruction would break the count of one.
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.exception"), true);
    { VukoException loud("Datei ge\366ffnet", VUKO_XML_FEHLER); }  // geöffnet
    auto records = vuko::standin::logRecordsOf("vuko.xml.exception");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Debug);
    // The byte 366 octal arrives unchanged: the text is logged without conversion.
    EXPECT_EQ(records[0].text, "Datei ge\366ffnet");
}

TEST_F(VukoExceptionTest, WithoutLoggerTheExceptionIsComplete) {
    vuko::standin::setLoggerUnavailable("vuko.xml.exception", true);
    VukoException e("ohne", VUKO_XML_FEHLER);
    EXPECT_EQ(e.toString(), "ohne");
    EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
}

}  // namespace
