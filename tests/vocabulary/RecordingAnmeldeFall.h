#ifndef VUKOXML_TESTS_VOCABULARY_RECORDINGANMELDEFALL_H
#define VUKOXML_TESTS_VOCABULARY_RECORDINGANMELDEFALL_H

#include <string>
#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

// An advance return of the stand-in that records the arguments of every field operation
// before the stand-in answers it.
class RecordingAnmeldeFall : public vuko::data::anmst::VUkOAnmeldeSteuerFall {
public:
    struct Aufruf {
        std::string operation;  // "get", "hat" or "set"
        int index;
        std::string name;
        int mzi;
        int lfdNr;
        std::string wert;  // value stored ("set")
        int flag;          // flag of "set"
        bool ergebnis;     // answer of "hat" and "set", found flag of "get"
    };

    std::string getFeldWert(bool& found, const std::string& name, int mzi, int lfdNr) const override {
        std::string wert = VUkOAnmeldeSteuerFall::getFeldWert(found, name, mzi, lfdNr);
        aufrufe_.push_back(Aufruf{"get", 0, name, mzi, lfdNr, "", 0, found});
        return wert;
    }

    bool hatFeldWert(const FeldSchluessel& s) const override {
        const bool ergebnis = VUkOAnmeldeSteuerFall::hatFeldWert(s);
        aufrufe_.push_back(Aufruf{"hat", s.index, s.name, s.mzi, s.vordruckIndex, "", 0, ergebnis});
        return ergebnis;
    }

    bool setFeldWert(const FeldSchluessel& s, const std::string& wert, int flag) override {
        const bool ergebnis = VUkOAnmeldeSteuerFall::setFeldWert(s, wert, flag);
        aufrufe_.push_back(Aufruf{"set", s.index, s.name, s.mzi, s.vordruckIndex, wert, flag, ergebnis});
        return ergebnis;
    }

    const std::vector<Aufruf>& aufzeichnung() const { return aufrufe_; }
    std::vector<Aufruf> nur(const std::string& operation) const {
        std::vector<Aufruf> result;
        for (const Aufruf& a : aufrufe_) {
            if (a.operation == operation) result.push_back(a);
        }
        return result;
    }
    void vergiss() { aufrufe_.clear(); }

    // Stores a value directly, without recording (for pre-filled cases).
    void vorbelegen(const std::string& name, const std::string& wert, int index = 0) {
        VUkOAnmeldeSteuerFall::setFeldWert(FeldSchluessel(index, name, 1, 1), wert, 1);
    }
    // The stored value of (index, name, 1, 1), or "<none>".
    std::string wertVon(const std::string& name, int index = 0) const {
        for (const auto& w : vuko::standin::feldWerte(*this)) {
            if (w.schluessel == FeldSchluessel(index, name, 1, 1)) return w.wert;
        }
        return "<none>";
    }

private:
    mutable std::vector<Aufruf> aufrufe_;
};

#endif
