// The library keeps process-wide state and is not re-entrant: callers that use it from several
// threads serialise every call through one mutex (README, "Threads"). Four threads do so here,
// each with cases of its own; every document must be the one its case gives on its own.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using est_test::Meta;
using est_test::Wert;

constexpr int THREADS = 4;
constexpr int RUNDEN = 25;

// The case of one thread and round: its own values, its own transfer id.
std::unique_ptr<vuko::data::VUkOErklSteuerFall> fallFuer(int thread, int runde) {
    const std::string kennung = std::to_string(thread) + "-" + std::to_string(runde);
    auto fall = est_test::neuerFall("2006", "9198011310010", "", "",
                                    {Wert("0100", "Thread " + kennung), Wert("0200", "2", 1, 1, 0, true),
                                     Wert("0200", "M\374ller " + kennung, 2)});  // Müller
    vuko::standin::setID(*fall, vuko::common::MTID("MT-" + kennung));
    return fall;
}

struct Ergebnis {
    int code = 1;
    std::string xml;
    std::string fehler;
};

Ergebnis schreibe(int thread, int runde) {
    Ergebnis e;
    auto fall = fallFuer(thread, runde);
    e.code = steuerfall2xml(fall.get(), "send-Auth", e.xml, e.fehler);
    return e;
}

TEST(Steuerfall2xmlThreads, FourThreadsThroughOneMutexWriteEveryDocumentWhole) {
    est_test::standardZustand();
    est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}, {"0200", vuko::common::Formular("B", 2)}},
                                {Meta("0100"), Meta("0200")},
                                {vuko::common::Formular("A", 1), vuko::common::Formular("B", 2)});

    // Each document as the case gives it with no other thread about.
    std::vector<std::vector<Ergebnis>> erwartet(THREADS, std::vector<Ergebnis>(RUNDEN));
    for (int t = 0; t < THREADS; ++t) {
        for (int r = 0; r < RUNDEN; ++r) {
            erwartet[t][r] = schreibe(t, r);
            ASSERT_EQ(erwartet[t][r].code, 0) << erwartet[t][r].fehler;
        }
    }

    // The same cases from four threads at once; the mutex covers making the case, writing it
    // and deleting it, since the family libraries' state is process-wide too.
    std::mutex vukoMutex;
    std::vector<std::vector<Ergebnis>> erhalten(THREADS, std::vector<Ergebnis>(RUNDEN));
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &vukoMutex, &erhalten] {
            for (int r = 0; r < RUNDEN; ++r) {
                std::lock_guard<std::mutex> lock(vukoMutex);
                erhalten[t][r] = schreibe(t, r);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int t = 0; t < THREADS; ++t) {
        for (int r = 0; r < RUNDEN; ++r) {
            SCOPED_TRACE("thread " + std::to_string(t) + ", round " + std::to_string(r));
            EXPECT_EQ(erhalten[t][r].code, 0) << erhalten[t][r].fehler;
            EXPECT_EQ(erhalten[t][r].xml, erwartet[t][r].xml);
            EXPECT_NE(erhalten[t][r].xml.find("Thread " + std::to_string(t) + "-" + std::to_string(r)),
                      std::string::npos);
        }
    }
}

}  // namespace
