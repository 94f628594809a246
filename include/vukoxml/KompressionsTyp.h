#ifndef VUKOXML_KOMPRESSIONSTYP_H
#define VUKOXML_KOMPRESSIONSTYP_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// How the data part of a filing document is compressed, as its transfer header names it.
// The library compresses nothing itself; the descriptor only carries the name.
class VUKOXML_EXPORT KompressionsTyp {
public:
    KompressionsTyp();
    KompressionsTyp(const std::string& text, const std::string& second);
    KompressionsTyp(const KompressionsTyp& other) = default;
    KompressionsTyp& operator=(const KompressionsTyp& other) = default;
    virtual ~KompressionsTyp();

    // ("GZIP", "none").
    static KompressionsTyp gzip();

    // The text of the header's Kompression element.
    std::string elementText;
    // Carried along with the element text; no output writes it.
    std::string secondText;
};

#endif
