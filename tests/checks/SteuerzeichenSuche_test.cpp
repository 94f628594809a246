#include "checks/SteuerzeichenSuche.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "vukoxml/FormaleChecks.h"

namespace {

using vuko::io::checks::FormaleChecks;
using vuko::io::checks::SteuerzeichenFreierText;
using vuko::io::checks::ersteSteuerzeichenStelle;

// The first forbidden byte, one byte at a time through the table itself.
std::size_t erwarteteStelle(const std::string& text, const std::vector<bool>& tabelle) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (tabelle[static_cast<unsigned char>(text[i])]) return i;
    }
    return text.size();
}

// The search over a heap block of exactly the text's bytes, so that a read past either end
// is seen by the address checks.
std::size_t sucheGenau(const std::string& text, bool mitNewline) {
    std::unique_ptr<char[]> block(new char[text.size() == 0 ? 1 : text.size()]);
    const std::size_t versatz = text.size() == 0 ? 1 : 0;
    text.copy(block.get(), text.size());
    return ersteSteuerzeichenStelle(block.get() + versatz, text.size(), mitNewline);
}

// Every byte value on each side of the table's edges, and the bytes inside a tag.
const unsigned char RAENDER[] = {0x00, 0x01, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x1F, 0x20,
                                 0x3C, 0x7E, 0x7F, 0x80, 0x9F, 0xA0, 0xE4, 0xFF};

// A forbidden byte (or an allowed one next to the edges) at the start, in the middle and at the
// end of texts of every length up to past four blocks, over ASCII and high filler bytes, with a
// second hit behind it: both tables find the first hit at its own place, as a byte-wise scan does.
TEST(SteuerzeichenSucheTest, FirstHitAtEveryEdgeOfTheBlocksIsFoundWhereAByteWiseScanFindsIt) {
    FormaleChecks checks;
    const std::vector<bool>* tabellen[] = {&checks.getSteuerzeichenListe(), &checks.getSteuerzeichenListeMitNewline()};
    for (const char fuellung : {'a', ' ', '\xE4', '\xFF'}) {
        for (std::size_t laenge = 0; laenge <= 140; ++laenge) {
            std::vector<std::size_t> stellen = {0, laenge / 2, laenge == 0 ? 0 : laenge - 1};
            for (const std::size_t grenze : {8u, 15u, 16u, 31u, 32u, 48u, 63u, 64u, 65u, 127u, 128u}) {
                if (grenze < laenge) stellen.push_back(grenze);
            }
            for (const std::size_t stelle : stellen) {
                for (const unsigned char byte : RAENDER) {
                    std::string text(laenge, fuellung);
                    if (stelle < laenge) text[stelle] = static_cast<char>(byte);
                    if (stelle + 3 < laenge) text[stelle + 3] = '\x01';
                    for (int mitNewline = 0; mitNewline < 2; ++mitNewline) {
                        SCOPED_TRACE("Laenge " + std::to_string(laenge) + " Stelle " + std::to_string(stelle) +
                                     " Byte " + std::to_string(byte) + " mit Newline " + std::to_string(mitNewline));
                        const std::size_t erwartet = erwarteteStelle(text, *tabellen[mitNewline]);
                        ASSERT_EQ(erwartet, sucheGenau(text, mitNewline != 0));
                        // The public scan reports the same place with its description.
                        unsigned long position = 0;
                        std::string fund;
                        ASSERT_EQ(erwartet < laenge,
                                  checks.containsSteuerzeichen(text, position, 0, *tabellen[mitNewline], fund));
                        if (erwartet < laenge) {
                            EXPECT_EQ(erwartet, position);
                            EXPECT_EQ("An der Stelle " + std::to_string(erwartet) +
                                          " ist das verbotene Eingabezeichen '" + std::string(1, text[erwartet]) +
                                          "' Intwert: " + std::to_string(static_cast<unsigned char>(text[erwartet])),
                                      fund);
                        }
                    }
                }
            }
        }
    }
}

// A scan limited to the first bytes finds nothing behind the limit, at every length of the limit.
TEST(SteuerzeichenSucheTest, NoByteBehindTheLengthIsLookedAt) {
    for (std::size_t laenge = 0; laenge <= 70; ++laenge) {
        std::string text(laenge + 1, 'x');
        text[laenge] = '\x02';
        EXPECT_EQ(laenge, ersteSteuerzeichenStelle(text.data(), laenge, false)) << laenge;
        EXPECT_EQ(laenge, ersteSteuerzeichenStelle(text.data(), laenge + 1, true)) << laenge;
    }
}

// The mark holds for the very string marked, while the mark lives, also within another mark;
// a copy with the same bytes, or the string after it changed, is not marked.
TEST(SteuerzeichenFreierTextTest, MarksTheVeryStringWhileItLives) {
    std::string text = "<a>b</a>";
    const std::string kopie = text;
    std::string anderer = "<c/>";
    EXPECT_FALSE(SteuerzeichenFreierText::gilt(text));
    {
        const SteuerzeichenFreierText mark(text);
        EXPECT_TRUE(SteuerzeichenFreierText::gilt(text));
        EXPECT_FALSE(SteuerzeichenFreierText::gilt(kopie));
        {
            const SteuerzeichenFreierText innen(anderer);
            EXPECT_TRUE(SteuerzeichenFreierText::gilt(anderer));
            EXPECT_TRUE(SteuerzeichenFreierText::gilt(text));
        }
        EXPECT_FALSE(SteuerzeichenFreierText::gilt(anderer));
        text += std::string(100, '\x01');
        EXPECT_FALSE(SteuerzeichenFreierText::gilt(text));
    }
    EXPECT_FALSE(SteuerzeichenFreierText::gilt(text));
}

}  // namespace
