#include "platform/LimitedInputSource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <xercesc/parsers/XercesDOMParser.hpp>

#include "vukoxml/XercesClient.h"

namespace {

struct Refused {
    std::string reason;
    unsigned long line;
    unsigned long column;
};

// Parses with the limits 3 attributes and 8 value bytes; "" when the document passes them.
std::string refusalOf(const std::string& xml) {
    vuko::vukoxml::xerces::XercesClient client;
    vuko::vukoxml::MarkupLimits limits{3, 8, [](const std::string& reason, unsigned long line, unsigned long column) {
                                           throw Refused{reason, line, column};
                                       }};
    const XMLCh id[] = {'t', 0};
    vuko::vukoxml::LimitedMemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), id,
                                                   std::move(limits));
    xercesc::XercesDOMParser parser;
    parser.setDisableDefaultEntityResolution(true);
    try {
        parser.parse(source);
    } catch (const Refused& r) {
        return r.reason + " @" + std::to_string(r.line) + ":" + std::to_string(r.column);
    }
    return "";
}

TEST(LimitedInputSourceTest, LimitsHoldOnTagsOnly) {
    struct Case {
        std::string xml;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"<a x='1' y='2' z='3'/>", ""},
        {"<a x='1' y='2' z='3' w='4'/>", "mehr als 3 Attribute an einem Element @1:23"},
        {"<a x='12345678'/>", ""},
        {"<a\nx=\"123456789\"/>", "Attributwert laenger als 8 Bytes @2:12"},
        // The count starts again at every tag.
        {"<a x='1' y='2' z='3'><b x='1' y='2' z='3'/></a>", ""},
        // '=', quotes and '>' inside values, text, comments, CDATA and instructions do not count.
        {"<a x='a=b=c=d' y=\"'>'\"/>", ""},
        {"<a>x=1 y=2 z=3 w=4 'long text beyond eight'</a>", ""},
        {"<a><!-- <b x='1' y='2' z='3' w='4'/> --></a>", ""},
        {"<a><![CDATA[<b x='1' y='2' z='3' w='4'/> ]]></a>", ""},
        {"<?pi x='1' y='2' z='3' w='4' v='123456789'?><a/>", ""},
        {"<a><?pi x='1' y='2' z='3' w='4'?></a>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(c.refusal, refusalOf(c.xml));
    }
}

TEST(LimitedInputSourceTest, TagAfterTextOfAnyLengthIsChecked) {
    // The next tag is searched for in blocks of sixteen bytes: texts around a block's length.
    for (std::size_t laenge = 0; laenge <= 40; ++laenge) {
        SCOPED_TRACE(laenge);
        const std::string text(laenge, 'x');
        const std::string zuViele = "<a>" + text + "<b x='1' y='2' z='3' w='4'/></a>";
        const std::size_t spalte = zuViele.find("w=") + 2;
        EXPECT_EQ("mehr als 3 Attribute an einem Element @1:" + std::to_string(spalte), refusalOf(zuViele));
        EXPECT_EQ("", refusalOf("<a>" + text + "<b x='1' y='2' z='3'/>" + text + "<!-- w='4' --></a>"));
    }
}

// Elements with three or four attributes whose values are shorter than, as long as or longer
// than the limit, after text of every length up to past two blocks of 64 bytes and around the
// end of the parser's first read (48 KiB): the first limit passed is refused at its own byte.
// Text and values hold the bytes that matter in a tag ('=', '>' and the other quote).
TEST(LimitedInputSourceTest, LimitsHoldAtEveryPlaceAcrossBlocksAndReads) {
    const std::string rahmen = "<r>";
    std::vector<std::size_t> laengen;
    for (std::size_t l = 0; l <= 140; ++l) laengen.push_back(l);
    for (std::size_t l = 49152 - 70; l <= 49152 + 2; ++l) laengen.push_back(l);
    for (const std::size_t laenge : laengen) {
        for (const std::size_t anzahl : {3u, 4u}) {
            for (const std::size_t wertlaenge : {0u, 7u, 8u, 9u, 17u, 65u}) {
                if (laenge > 140 && (anzahl != 4 || (wertlaenge != 8 && wertlaenge != 9))) continue;
                std::string text;
                for (std::size_t i = 0; i < laenge; ++i) text += "x=>'\""[i % 5];
                std::string xml = rahmen + text + "<e";
                std::size_t erwartet = std::string::npos;
                std::string grund;
                for (std::size_t a = 0; a < anzahl; ++a) {
                    const char q = a % 2 == 0 ? '\'' : '"';
                    xml += std::string(" a") + static_cast<char>('0' + a);
                    if (a == 3 && erwartet == std::string::npos) {
                        erwartet = xml.size();
                        grund = "mehr als 3 Attribute an einem Element";
                    }
                    xml += '=';
                    xml += q;
                    if (wertlaenge > 8 && erwartet == std::string::npos) {
                        erwartet = xml.size() + 8;
                        grund = "Attributwert laenger als 8 Bytes";
                    }
                    for (std::size_t i = 0; i < wertlaenge; ++i) xml += q == '"' ? "v=>'"[i % 4] : "v=>\""[i % 4];
                    xml += q;
                }
                xml += "/></r>";
                SCOPED_TRACE("Text " + std::to_string(laenge) + ", " + std::to_string(anzahl) + " Attribute, Werte " +
                             std::to_string(wertlaenge));
                ASSERT_EQ(erwartet == std::string::npos ? std::string()
                                                        : grund + " @1:" + std::to_string(erwartet + 1),
                          refusalOf(xml));
            }
        }
    }
}

// Runs of tags without attributes and text (with '>') are passed 64 bytes at a time: the tag
// after them still counts from its own start, also when its name or the space between its
// attributes fills whole blocks, and the counts of a tag before the run do not carry over.
TEST(LimitedInputSourceTest, LimitsHoldAfterRunsOfTagsWithoutAttributes) {
    for (const std::string stueck : {"<bb>x></bb>", "<bb/>z", "<!--c-->y"}) {
        for (std::size_t laenge = 0; laenge <= 140; ++laenge) {
            // The name and the space between attributes: short, or over a whole block.
            for (const std::pair<std::size_t, std::size_t> form :
                 {std::make_pair(1u, 0u), std::make_pair(70u, 0u), std::make_pair(1u, 70u)}) {
                const std::size_t name = form.first;
                const std::size_t abstand = form.second;
                for (const bool vier : {false, true}) {
                    std::string lauf;
                    while (lauf.size() + stueck.size() <= laenge) lauf += stueck;
                    lauf += std::string(laenge - lauf.size(), 'y');
                    std::string xml = "<r><p a0='1' a1='2' a2='3'>" + lauf + "<" + std::string(name, 'e') +
                                      " a0='1' a1='2'" + std::string(abstand, ' ') + " a2='3'";
                    const std::size_t spalte = xml.size() + 4;  // the '=' of a3, 1-based
                    if (vier) xml += " a3='4'";
                    xml += "/></p></r>";
                    SCOPED_TRACE(xml);
                    ASSERT_EQ(vier ? "mehr als 3 Attribute an einem Element @1:" + std::to_string(spalte) : "",
                              refusalOf(xml));
                }
            }
        }
    }
}

TEST(LimitedInputSourceTest, WideEncodingsPassUnchecked) {
    // "<a x='123456789'/>" as UTF-16LE with byte-order mark.
    std::string xml = "\xFF\xFE";
    for (char c : std::string("<a x='123456789'/>")) {
        xml += c;
        xml += '\0';
    }
    EXPECT_EQ("", refusalOf(xml));
}

}  // namespace
