// Runs in a process of its own: instance ids count from the first object of the process.
#include "vukoxml/XmlVukoObject.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Logger;
using vuko::xml::XmlVukoObject;

namespace {

// Listed first: the first objects of the process get 1, 2 and 3.
TEST(XmlVukoObjectTest, IdsCountFromOneAndCopiesKeepTheirSourceId) {
    // ASSERT, because the fixed ids below are wrong as soon as another object was built earlier in
    // the process.
    ASSERT_EQ(XmlVukoObject::globalInstanceCounter, 0);
    const XmlVukoObject a;
    const XmlVukoObject b(false);
    const XmlVukoObject c;
    EXPECT_EQ(a.getGlobalInstanceID(), 1);
    EXPECT_EQ(b.getGlobalInstanceID(), 2);
    EXPECT_EQ(c.getGlobalInstanceID(), 3);
    // Copying takes the source's id and leaves the counter at 3, so an id does not identify one
    // object alone.
    const XmlVukoObject kopie(b);
    EXPECT_EQ(kopie.getGlobalInstanceID(), 2);
    EXPECT_FALSE(kopie.isEmpty());
    EXPECT_EQ(XmlVukoObject::globalInstanceCounter, 3);
    XmlVukoObject zugewiesen;
    EXPECT_EQ(zugewiesen.getGlobalInstanceID(), 4);
    // Assignment overwrites id 4 with 1. The counter does not go back, so 4 is not given out
    // again.
    zugewiesen = a;
    EXPECT_EQ(zugewiesen.getGlobalInstanceID(), 1);
    EXPECT_EQ(XmlVukoObject::globalInstanceCounter, 4);
}

TEST(XmlVukoObjectTest, DefaultsAndSetters) {
    // An object starts out empty, and both the flag and the encoding can be changed later; the
    // copy must take the changed values, not the defaults.
    XmlVukoObject o;
    EXPECT_EQ(o.getEncoding(), "ISO-8859-15");
    EXPECT_TRUE(o.isEmpty());
    o.setEncoding("UTF-8");
    o.setEmpty(false);
    EXPECT_EQ(o.getEncoding(), "UTF-8");
    EXPECT_FALSE(o.isEmpty());
    const XmlVukoObject kopie(o);
    EXPECT_EQ(kopie.getEncoding(), "UTF-8");
    EXPECT_FALSE(kopie.isEmpty());
}

TEST(XmlVukoObjectTest, Text) {
    const XmlVukoObject leer;
    // The id is read from the object, since its value depends on how many objects earlier tests
    // built.
    const std::string id = std::to_string(leer.getGlobalInstanceID());
    EXPECT_EQ(leer.toString(), "(XmlVukoObject:(ID," + id + "),(isEmpty,true))");
    const XmlVukoObject voll(false);
    EXPECT_EQ(voll.toString(),
              "(XmlVukoObject:(ID," + std::to_string(voll.getGlobalInstanceID()) + "),(isEmpty,false))");
    std::ostringstream out;
    out << leer;
    EXPECT_EQ(out.str(), leer.toString());
    // A non-const object is streamed as well, so that whichever overload it selects prints the
    // same text.
    XmlVukoObject nichtConst;
    std::ostringstream out2;
    out2 << nichtConst;
    EXPECT_EQ(out2.str(), nichtConst.toString());
}

TEST(XmlVukoObjectTest, Equality) {
    XmlVukoObject a;
    XmlVukoObject kopie(a);
    XmlVukoObject anderes;
    // The const references and the non-const objects are compared separately, so both ways of
    // calling the operators are covered.
    const XmlVukoObject& ca = a;
    const XmlVukoObject& ck = kopie;
    const XmlVukoObject& cx = anderes;

    EXPECT_TRUE(ca == ck);
    EXPECT_FALSE(ca != ck);
    EXPECT_TRUE(a == kopie);
    EXPECT_FALSE(a != kopie);
    // The encoding does not count.
    kopie.setEncoding("UTF-8");
    EXPECT_TRUE(a == kopie);
    // Separately built objects differ by their ids.
    EXPECT_FALSE(ca == cx);
    EXPECT_TRUE(ca != cx);
    EXPECT_FALSE(a == anderes);
    EXPECT_TRUE(a != anderes);
    // A changed empty flag makes them unequal.
    a.setEmpty(false);
    // The ids still match, so the empty flag alone makes the difference.
    EXPECT_FALSE(a == kopie);
    EXPECT_TRUE(a != kopie);
    EXPECT_FALSE(ca == ck);
    EXPECT_TRUE(ca != ck);
}

// A subclass with computed emptiness and its own text.
class Rechnend : public XmlVukoObject {
public:
    // The base is told "empty" while isEmpty() is computed from text, so the stored flag and the
    // virtual answer disagree for "x". The test below relies on that to see which one is used.
    explicit Rechnend(std::string t) : XmlVukoObject(true), text(std::move(t)) {}
    bool isEmpty() const override { return text.empty(); }
    std::string toString() const override { return "R:" + text; }
    std::string text;
};

TEST(XmlVukoObjectTest, VirtualCallsInCopyAndEquality) {
    const Rechnend voll("x");
    // Only the base part is copied. Taking over the stored flag would give true; asking the source
    // gives false.
    const XmlVukoObject basisKopie(voll);
    EXPECT_FALSE(basisKopie.isEmpty());  // the computed value, taken through the virtual getter
    const Rechnend gleich("x");
    const Rechnend anders("y");
    // voll and gleich were built separately and have different ids, yet they compare equal, and
    // anders differs only in its text. Equality therefore rests on the virtual toString(), whose
    // base version contains the id and the empty flag but not the encoding.
    EXPECT_TRUE(static_cast<const XmlVukoObject&>(voll) == gleich);
    EXPECT_TRUE(static_cast<const XmlVukoObject&>(voll) != anders);
    std::ostringstream out;
    out << static_cast<const XmlVukoObject&>(voll);
    EXPECT_EQ(out.str(), "R:x");
}

TEST(XmlVukoObjectTest, TracesOnlyWithDebugAndLogger) {
    // Logger settings and records outlive a single test, so this one starts from a reset state.
    vuko::standin::resetLoggers();
    const XmlVukoObject ohneDebug;
    // Called only for its trace; the returned text is not needed.
    ohneDebug.toString();
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.XmlVukoObject").empty());

    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.data.XmlVukoObject"), true);
    const XmlVukoObject mitDebug;
    mitDebug.toString();
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.data.XmlVukoObject")) texte.push_back(r.text);
    // Exactly two lines in this order, so building the object writes none.
    EXPECT_EQ(texte, (std::vector<std::string>{"enter XmlVukoObject::toString()const",
                                               "leave XmlVukoObject::toString()const"}));

    // Cleared first, otherwise the two lines from above would still be found at the end.
    vuko::standin::clearLogRecords();
    vuko::standin::setLoggerUnavailable("vuko.xml.data.XmlVukoObject", true);
    const XmlVukoObject ohneLogger;
    // The first 19 characters are the fixed part before the id. They show that toString() works
    // without a logger and merely leaves out the trace.
    EXPECT_EQ(ohneLogger.toString().substr(0, 19), "(XmlVukoObject:(ID,");
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.XmlVukoObject").empty());
    // Makes the logger available again for tests that run later in this process.
    vuko::standin::resetLoggers();
}

}  // namespace
