#ifndef VUKOXML_VERSCHLUESSELUNGSTYP_H
#define VUKOXML_VERSCHLUESSELUNGSTYP_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// How the data part of a filing document is encrypted, as its transfer header names it.
// The library encrypts nothing itself; the descriptor only carries the name.
class VUKOXML_EXPORT VerschluesselungsTyp {
public:
    VerschluesselungsTyp();
    VerschluesselungsTyp(const std::string& text, const std::string& second);
    VerschluesselungsTyp(const VerschluesselungsTyp& other) = default;
    VerschluesselungsTyp& operator=(const VerschluesselungsTyp& other) = default;
    virtual ~VerschluesselungsTyp();

    // ("PKCS#7v1.5", "none").
    static VerschluesselungsTyp PKCS_7v1_5();

    // The text of the header's Verschluesselung element.
    std::string elementText;
    // Carried along with the element text; no output writes it.
    std::string secondText;
};

#endif
