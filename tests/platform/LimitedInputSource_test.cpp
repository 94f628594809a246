#include "platform/LimitedInputSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/BinInputStream.hpp>

#include <xercesc/parsers/XercesDOMParser.hpp>

#include "vukoxml/XercesClient.h"

namespace {

struct Refused {
    std::string reason;
    unsigned long line;
    unsigned long column;
};

// A source over the text with the limits 3 attributes and 8 value bytes, refusing with Refused.
std::unique_ptr<vuko::vukoxml::LimitedMemBufInputSource> limitedSource(const std::string& xml) {
    vuko::vukoxml::MarkupLimits limits{3, 8, [](const std::string& reason, unsigned long line, unsigned long column) {
                                           throw Refused{reason, line, column};
                                       }};
    static const XMLCh id[] = {'t', 0};
    return std::unique_ptr<vuko::vukoxml::LimitedMemBufInputSource>(new vuko::vukoxml::LimitedMemBufInputSource(
        reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), id, std::move(limits)));
}

// Parses with those limits; "" when the document passes them.
std::string refusalOf(const std::string& xml) {
    vuko::vukoxml::xerces::XercesClient client;
    const std::unique_ptr<vuko::vukoxml::LimitedMemBufInputSource> source = limitedSource(xml);
    xercesc::XercesDOMParser parser;
    parser.setDisableDefaultEntityResolution(true);
    try {
        parser.parse(*source);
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
                ASSERT_EQ(erwartet == std::string::npos ? std::string() : grund + " @1:" + std::to_string(erwartet + 1),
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

// The text in UTF-16 or UTF-32 (width 2 or 4), in either byte order, with the mark first.
std::string wide(const std::string& text, unsigned width, bool bigEndian, bool mark) {
    std::string out;
    const auto unit = [&](std::uint32_t u) {
        for (unsigned k = 0; k < width; ++k) {
            const unsigned shift = 8 * (bigEndian ? width - 1 - k : k);
            out += static_cast<char>((u >> shift) & 0xFF);
        }
    };
    if (mark) unit(0xFEFF);
    for (char c : text) unit(static_cast<unsigned char>(c));
    return out;
}

TEST(LimitedInputSourceTest, WideEncodingsAreCheckedUnitByUnit) {
    const std::vector<std::string> documents = {"<a x='1' y='2' z='3'/>",
                                                "<a x='1' y='2' z='3' w='4'/>",
                                                "<a x='12345678'/>",
                                                "<a\nx=\"123456789\"/>",
                                                "<a><!-- <b x='1' y='2' z='3' w='4'/> --></a>",
                                                "<a>\n<b\n x='1'\n y='2' z='3' w='4'/></a>"};
    struct Form {
        const char* name;
        unsigned width;
        bool bigEndian;
        bool mark;
    };
    const std::vector<Form> forms = {{"UTF-16LE", 2, false, true},
                                     {"UTF-16BE", 2, true, true},
                                     {"UTF-16LE ohne Marke", 2, false, false},
                                     {"UTF-16BE ohne Marke", 2, true, false},
                                     {"UTF-32LE", 4, false, true},
                                     {"UTF-32BE", 4, true, true}};
    for (const std::string& document : documents) {
        for (const Form& form : forms) {
            SCOPED_TRACE(document + " " + form.name);
            // Without a mark the parser tells the encoding by the declaration's first bytes.
            const std::string text = form.mark ? document : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + document;
            EXPECT_EQ(refusalOf(text), refusalOf(wide(text, form.width, form.bigEndian, form.mark)));
        }
    }
    // Every case of the table above was refused somewhere.
    EXPECT_NE("", refusalOf(documents[1]));
    EXPECT_NE("", refusalOf(documents[3]));
    EXPECT_NE("", refusalOf(documents[5]));
}

}  // namespace

namespace {

// The masks of the fast form and of the plain loop agree on every window.
TEST(LimitedInputSourceTest, MarkupMasksAgreeWithThePlainLoop) {
    std::mt19937 random(20270105);
    const std::string markup = "<>='\"!?-[] a\n";
    for (int round = 0; round < 20000; ++round) {
        XMLByte window[64];
        for (XMLByte& b : window) {
            b = random() % 2 == 0 ? static_cast<XMLByte>(markup[random() % markup.size()])
                                  : static_cast<XMLByte>(random() % 256);
        }
        const vuko::vukoxml::MarkupMasks fast = vuko::vukoxml::markupMasks(window);
        const vuko::vukoxml::MarkupMasks plain = vuko::vukoxml::markupMasksPlain(window);
        ASSERT_EQ(plain.open, fast.open) << round;
        ASSERT_EQ(plain.close, fast.close) << round;
        ASSERT_EQ(plain.tag, fast.tag) << round;
        ASSERT_EQ(plain.stop, fast.stop) << round;
    }
}

// The scan's rules byte by byte, for comparison: the first limit passed, as refusalOf gives it.
std::string plainRefusal(const std::string& xml, std::size_t maxAttributes, std::size_t maxValue) {
    enum class S { Text, AfterOpen, Start, Tag, Value, Section } s = S::Text;
    std::string start;
    std::string end;
    std::string section;
    std::size_t attributes = 0;
    std::size_t value = 0;
    char quote = '"';
    const auto at = [&xml](const std::string& reason, std::size_t offset) {
        unsigned long line = 1;
        std::size_t lineStart = 0;
        for (std::size_t j = 0; j < offset; ++j) {
            if (xml[j] == '\n') {
                ++line;
                lineStart = j + 1;
            }
        }
        return reason + " @" + std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
    };
    for (std::size_t i = 0; i < xml.size(); ++i) {
        const char c = xml[i];
        switch (s) {
            case S::Text:
                if (c == '<') s = S::AfterOpen;
                break;
            case S::AfterOpen:
                attributes = 0;
                if (c == '!' || c == '?') {
                    start = c;
                    s = S::Start;
                    if (c == '?') {
                        end = "?>";
                        section.clear();
                        s = S::Section;
                    }
                } else {
                    // The tag's first byte decides nothing else.
                    s = c == '>' ? S::Text : S::Tag;
                }
                break;
            case S::Start:
                start += c;
                if (start == "!--" || start == "![CDATA[") {
                    end = start == "!--" ? "-->" : "]]>";
                    section.clear();
                    s = S::Section;
                } else if (std::string("!--").compare(0, start.size(), start) != 0 &&
                           std::string("![CDATA[").compare(0, start.size(), start) != 0) {
                    // A declaration: the byte that decides it is not part of its end.
                    end = ">";
                    section.clear();
                    s = S::Section;
                }
                break;
            case S::Section:
                section += c;
                if (section.size() >= end.size() &&
                    section.compare(section.size() - end.size(), end.size(), end) == 0) {
                    s = S::Text;
                }
                break;
            case S::Tag:
                if (c == '>') {
                    s = S::Text;
                } else if (c == '=') {
                    if (++attributes > maxAttributes) {
                        return at("mehr als " + std::to_string(maxAttributes) + " Attribute an einem Element", i);
                    }
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    value = 0;
                    s = S::Value;
                }
                break;
            case S::Value:
                if (c == quote) {
                    s = S::Tag;
                } else if (++value > maxValue) {
                    return at("Attributwert laenger als " + std::to_string(maxValue) + " Bytes", i);
                }
                break;
        }
    }
    return "";
}

// The scan's refusal when the stream is read in the given chunk sizes (cycled).
std::string chunkedRefusal(const std::string& xml, const std::vector<XMLSize_t>& chunks) {
    vuko::vukoxml::xerces::XercesClient client;
    const std::unique_ptr<vuko::vukoxml::LimitedMemBufInputSource> source = limitedSource(xml);
    std::unique_ptr<xercesc::BinInputStream> stream(source->makeStream());
    std::vector<XMLByte> buffer(xml.size() + 1);
    try {
        std::size_t k = 0;
        while (stream->readBytes(buffer.data(), chunks[k++ % chunks.size()]) != 0) {
        }
        stream->readBytes(buffer.data(), 1);
    } catch (const Refused& r) {
        return r.reason + " @" + std::to_string(r.line) + ":" + std::to_string(r.column);
    }
    return "";
}

// Random markup: tags with attributes and values, text, comments, CDATA sections, instructions,
// declarations and stray markup bytes, long runs of plain tags among them.
std::string randomDocument(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "<a>",
        "</a>",
        "<b/>",
        "<c x='1'>",
        "<d x=\"12345678\" y='2' z='3'>",
        "<e x='123456789'/>",
        "<f a='1' b='2' c='3' d='4'/>",
        "text",
        " = ' \" ",
        "<!-- x='1' y='2' z='3' w='4' -->",
        "<!---->",
        "<![CDATA[ <g a='1' b='2' c='3' d='4'/> ]]>",
        "<?pi a='123456789'?>",
        "<!DOCTYPE x>",
        "<>",
        "<",
        ">",
        "'",
        "\"",
        "=",
        "!",
        "?",
        "-",
        "]",
        "\n",
        "<!",
        "<!-",
        "<![",
        "<a b='>' c=\"'\" d='='>",
        "<tag><tag><tag><tag><tag><tag><tag><tag><tag><tag><tag><tag><tag><tag></tag></tag></tag>"};
    std::string xml;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int k = 0; k < count; ++k) {
        xml += pieces[random() % pieces.size()];
    }
    return xml;
}

TEST(LimitedInputSourceTest, ScanAgreesWithThePlainRulesOnRandomDocumentsInRandomChunks) {
    std::mt19937 random(4711);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string xml = randomDocument(random);
        std::vector<XMLSize_t> chunks;
        const int n = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < n; ++k) {
            chunks.push_back(1 + random() % (random() % 2 == 0 ? 8 : 200));
        }
        const std::string expected = plainRefusal(xml, 3, 8);
        ASSERT_EQ(expected, chunkedRefusal(xml, chunks)) << xml;
        refused += expected.empty() ? 0 : 1;
    }
    // Both outcomes were met.
    EXPECT_GT(refused, 100);
    EXPECT_LT(refused, 1900);
}

}  // namespace
