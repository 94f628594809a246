#ifndef VUKOXML_READERS_TEXTGRENZE_H
#define VUKOXML_READERS_TEXTGRENZE_H

#include <algorithm>
#include <cstddef>

#include "vukoxml/VukoXMLParser.h"

// Bounds the text runs the walk accepts while it lives (the stricter of its own and the limit
// already set), then restores the limit before.
class TextGrenze {
public:
    TextGrenze(VukoXMLParser& walk, std::size_t bytes) : parser(walk), vorher(walk.getMaxTextBytes()) {
        parser.setMaxTextBytes(std::min(bytes, vorher));
    }
    ~TextGrenze() { parser.setMaxTextBytes(vorher); }
    TextGrenze(const TextGrenze&) = delete;
    TextGrenze& operator=(const TextGrenze&) = delete;

private:
    VukoXMLParser& parser;
    const std::size_t vorher;
};

#endif
