#include "checks/ZeichenKlassen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vukoxml/FormaleChecks.h"

namespace {

using vuko::io::checks::alsFlags;
using vuko::io::checks::ersteStelle;
using vuko::io::checks::ersteSteuerzeichenStelle;
using vuko::io::checks::findeSteuerzeichen;
using vuko::io::checks::FormaleChecks;
using vuko::io::checks::STEUERZEICHEN;
using vuko::io::checks::STEUERZEICHEN_KLASSEN;
using vuko::io::checks::ZeichenKlassen;
using vuko::io::checks::ZEILENZEICHEN;

// The control bytes as the formal checks define them, written out.
bool istSteuerzeichen(unsigned z, bool mitNewline) {
    const bool zeile = z == 9 || z == 10 || z == 13;
    return (z >= 1 && z <= 31 && (mitNewline || !zeile)) || (z >= 127 && z <= 159);
}

// The first hit, one byte at a time with the predicate.
template <class Treffer>
std::size_t erwarteteStelle(const std::string& text, const Treffer& treffer) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (treffer(static_cast<unsigned char>(text[i]))) return i;
    }
    return text.size();
}

// A heap block of exactly the text's bytes, so that a read past either end is seen by the
// address checks.
struct Block {
    explicit Block(const std::string& text) : bytes(new char[text.empty() ? 1 : text.size()]), laenge(text.size()) {
        text.copy(bytes.get(), text.size());
    }
    const char* daten() const { return laenge == 0 ? bytes.get() + 1 : bytes.get(); }
    std::unique_ptr<char[]> bytes;
    std::size_t laenge;
};

TEST(ZeichenKlassenTest, StandardClassesAndTheChecksTablesHoldTheControlBytes) {
    FormaleChecks checks;
    const std::vector<bool>& standard = checks.getSteuerzeichenListe();
    const std::vector<bool>& mitNewline = checks.getSteuerzeichenListeMitNewline();
    ASSERT_EQ(256u, standard.size());
    ASSERT_EQ(256u, mitNewline.size());
    for (unsigned z = 0; z < 256; ++z) {
        const unsigned char byte = static_cast<unsigned char>(z);
        EXPECT_EQ(istSteuerzeichen(z, false), (STEUERZEICHEN_KLASSEN[byte] & STEUERZEICHEN) != 0) << z;
        EXPECT_EQ(z == 9 || z == 10 || z == 13, (STEUERZEICHEN_KLASSEN[byte] & ZEILENZEICHEN) != 0) << z;
        EXPECT_EQ(istSteuerzeichen(z, false), standard[z]) << z;
        EXPECT_EQ(istSteuerzeichen(z, true), mitNewline[z]) << z;
    }
    EXPECT_EQ(standard, alsFlags(STEUERZEICHEN_KLASSEN, STEUERZEICHEN));
}

TEST(ZeichenKlassenTest, IsAValueComparedByContent) {
    ZeichenKlassen a;
    ZeichenKlassen b = a;
    EXPECT_EQ(a, b);
    b.mit('<', '<', 4);
    EXPECT_NE(a, b);
    a.mit('<', '<', 4);
    EXPECT_EQ(a, b);
    EXPECT_EQ(4, a['<']);
    EXPECT_EQ(0, a['>']);
    // Classes add up; a range past the last byte value ends there.
    a.mit(250, 300, 8).mit(255, 255, 1);
    EXPECT_EQ(9, a[255]);
    EXPECT_EQ(8, a[250]);
}

// Random texts of random lengths, thick with the bytes at the edges of the classes, against
// the byte-wise reference: the class scan with each class set, the flags scan with the
// checks' tables, with random tables and with tables shorter than 256.
TEST(ZeichenKlassenTest, BothScansFindTheFirstHitWhereAByteWiseReferenceDoesOnRandomInput) {
    std::mt19937 zufall(25);
    const unsigned char raender[] = {0x00, 0x01, 0x08, 0x09, 0x0A, 0x0B, 0x0D, 0x1F, 0x20,
                                     0x3C, 0x7E, 0x7F, 0x80, 0x9F, 0xA0, 0xE4, 0xFF};
    FormaleChecks checks;
    for (int runde = 0; runde < 3000; ++runde) {
        const std::size_t laenge = zufall() % 4 == 0 ? zufall() % 600 : zufall() % 40;
        const unsigned dichte = 1 + zufall() % 200;  // one edge byte in about dichte
        std::string text(laenge, 'a');
        for (char& c : text) {
            c = static_cast<char>(zufall() % dichte == 0 ? raender[zufall() % sizeof raender] : 0x20 + zufall() % 0x5F);
        }
        const Block block(text);
        SCOPED_TRACE("Runde " + std::to_string(runde) + " Laenge " + std::to_string(laenge));
        for (const ZeichenKlassen::Klassen gesucht :
             {STEUERZEICHEN, ZEILENZEICHEN, static_cast<ZeichenKlassen::Klassen>(STEUERZEICHEN | ZEILENZEICHEN)}) {
            const std::size_t erwartet = erwarteteStelle(text, [gesucht](unsigned char b) {
                return ((gesucht & STEUERZEICHEN) != 0 && istSteuerzeichen(b, false)) ||
                       ((gesucht & ZEILENZEICHEN) != 0 && (b == 9 || b == 10 || b == 13));
            });
            ASSERT_EQ(erwartet, ersteStelle(STEUERZEICHEN_KLASSEN, gesucht, block.daten(), laenge));
            // The block-wise screen (where built) and the plain scan agree.
            ASSERT_EQ(erwartet, ersteSteuerzeichenStelle(gesucht, block.daten(), laenge));
        }
        std::string dokumentFund;
        const std::size_t ohneZeile = ersteStelle(STEUERZEICHEN_KLASSEN, STEUERZEICHEN, text.data(), laenge);
        ASSERT_EQ(ohneZeile < laenge, findeSteuerzeichen(text, false, dokumentFund));
        std::vector<bool> zufallsTabelle(zufall() % 3 == 0 ? zufall() % 256 : 256, false);
        for (std::size_t z = 0; z < zufallsTabelle.size(); ++z) zufallsTabelle[z] = zufall() % 8 == 0;
        for (const std::vector<bool>* tabelle :
             {&checks.getSteuerzeichenListe(), &checks.getSteuerzeichenListeMitNewline(),
              static_cast<const std::vector<bool>*>(&zufallsTabelle)}) {
            const std::size_t erwartet = erwarteteStelle(
                text, [tabelle](unsigned char b) { return b != 0 && b < tabelle->size() && (*tabelle)[b]; });
            ASSERT_EQ(erwartet, ersteStelle(*tabelle, block.daten(), laenge));
            // The public scan reports the same place with its description.
            unsigned long position = 0;
            std::string fund;
            ASSERT_EQ(erwartet < laenge, checks.containsSteuerzeichen(text, position, 0, *tabelle, fund));
            if (erwartet < laenge) {
                EXPECT_EQ(erwartet, position);
                EXPECT_EQ("An der Stelle " + std::to_string(erwartet) + " ist das verbotene Eingabezeichen '" +
                              std::string(1, text[erwartet]) +
                              "' Intwert: " + std::to_string(static_cast<unsigned char>(text[erwartet])),
                          fund);
            }
        }
    }
}

// Byte 0 is no hit even where a table flags it; nothing behind the given length is looked at.
TEST(ZeichenKlassenTest, NoByteZeroAndNoByteBehindTheLength) {
    const std::vector<bool> alle(256, true);
    EXPECT_EQ(3u, ersteStelle(alle, std::string("\0\0\0x", 4).data(), 4));
    for (std::size_t laenge = 0; laenge <= 70; ++laenge) {
        std::string text(laenge + 1, 'x');
        text[laenge] = '\x02';
        EXPECT_EQ(laenge, ersteStelle(STEUERZEICHEN_KLASSEN, STEUERZEICHEN, text.data(), laenge)) << laenge;
        EXPECT_EQ(laenge + 1, ersteStelle(STEUERZEICHEN_KLASSEN, ZEILENZEICHEN, text.data(), laenge + 1)) << laenge;
        EXPECT_EQ(laenge, ersteStelle(alsFlags(STEUERZEICHEN_KLASSEN, STEUERZEICHEN), text.data(), laenge + 1));
    }
}

}  // namespace

namespace {

// Long texts with one hit at every place around the block edges, over filler that holds line
// ends (which the block test lets through to the table): the block-wise screen finds the
// place the plain scan finds, and reports it as the checks do.
TEST(ZeichenKlassenTest, BlockWiseScreenFindsEveryHitAroundTheBlockEdges) {
    for (const char fuellung : {'a', '\n', '\344', '\240'}) {
        for (std::size_t laenge : {15u, 16u, 17u, 31u, 32u, 33u, 64u, 100u}) {
            for (std::size_t stelle = 0; stelle <= laenge; ++stelle) {
                for (const unsigned char byte : {0x01, 0x09, 0x1F, 0x7F, 0x9F}) {
                    std::string text(laenge, fuellung);
                    if (stelle < laenge) text[stelle] = static_cast<char>(byte);
                    const Block block(text);
                    for (const ZeichenKlassen::Klassen gesucht :
                         {STEUERZEICHEN, static_cast<ZeichenKlassen::Klassen>(STEUERZEICHEN | ZEILENZEICHEN)}) {
                        ASSERT_EQ(ersteStelle(STEUERZEICHEN_KLASSEN, gesucht, text.data(), laenge),
                                  ersteSteuerzeichenStelle(gesucht, block.daten(), laenge))
                            << laenge << " " << stelle << " " << static_cast<int>(byte);
                    }
                    std::string fund;
                    const std::size_t erwartet = ersteStelle(STEUERZEICHEN_KLASSEN, STEUERZEICHEN, text.data(), laenge);
                    ASSERT_EQ(erwartet < laenge, findeSteuerzeichen(text, false, fund));
                    if (erwartet < laenge) {
                        EXPECT_EQ("An der Stelle " + std::to_string(erwartet) + " ist das verbotene Eingabezeichen '" +
                                      std::string(1, text[erwartet]) +
                                      "' Intwert: " + std::to_string(static_cast<unsigned char>(text[erwartet])),
                                  fund);
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// Every byte value at every offset of texts of lengths 0..130, over fillers that are no hit
// (a line feed passes the block test and goes to the table): the block-wise screen and the
// plain class scan find the place the written-out definition gives, and read nothing
// outside the text.
TEST(ZeichenKlassenTest, EveryByteAtEveryOffsetOfEveryShortLength) {
    struct Lauf {
        char fuellung;
        bool mitZeile;
    };
    for (const Lauf lauf : {Lauf{'a', false}, Lauf{'a', true}, Lauf{'\n', false}}) {
        const ZeichenKlassen::Klassen gesucht =
            lauf.mitZeile ? static_cast<ZeichenKlassen::Klassen>(STEUERZEICHEN | ZEILENZEICHEN) : STEUERZEICHEN;
        ASSERT_FALSE(istSteuerzeichen(static_cast<unsigned char>(lauf.fuellung), lauf.mitZeile));
        for (std::size_t laenge = 0; laenge <= 130; ++laenge) {
            const std::string ohne(laenge, lauf.fuellung);
            Block block(ohne);
            ASSERT_EQ(laenge, ersteSteuerzeichenStelle(gesucht, block.daten(), laenge));
            std::string fund;
            EXPECT_FALSE(findeSteuerzeichen(ohne, lauf.mitZeile, fund));
            for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
                for (unsigned z = 0; z < 256; ++z) {
                    block.bytes[stelle] = static_cast<char>(z);
                    const std::size_t erwartet = istSteuerzeichen(z, lauf.mitZeile) ? stelle : laenge;
                    ASSERT_EQ(erwartet, ersteSteuerzeichenStelle(gesucht, block.daten(), laenge))
                        << laenge << " " << stelle << " " << z << " " << lauf.mitZeile;
                    ASSERT_EQ(erwartet, ersteStelle(STEUERZEICHEN_KLASSEN, gesucht, block.daten(), laenge))
                        << laenge << " " << stelle << " " << z << " " << lauf.mitZeile;
                }
                block.bytes[stelle] = lauf.fuellung;
            }
        }
    }
}

// The checks' scan without a table argument takes the table a subclass hands out.
TEST(ZeichenKlassenTest, ACallersOwnTableIsHonouredByTheChecks) {
    class NurRaute : public FormaleChecks {
    public:
        const std::vector<bool>& getSteuerzeichenListe() const override {
            static const std::vector<bool> tabelle = [] {
                std::vector<bool> t(256, false);
                t['#'] = true;
                return t;
            }();
            return tabelle;
        }
    };
    NurRaute checks;
    std::string fund;
    EXPECT_FALSE(checks.containsSteuerzeichen(std::string("a\x01\x7F"
                                                          "b"),
                                              fund));
    EXPECT_TRUE(checks.containsSteuerzeichen(std::string("a\x01#"), fund));
    EXPECT_EQ("An der Stelle 2 ist das verbotene Eingabezeichen '#' Intwert: 35", fund);
    unsigned long position = 0;
    EXPECT_FALSE(checks.containsSteuerzeichen(std::string("ab#"), position, 2, fund));
    EXPECT_TRUE(checks.containsSteuerzeichen(std::string("ab#"), position, 3, fund));
    EXPECT_EQ(2u, position);
}

}  // namespace
