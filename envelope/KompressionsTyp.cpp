/*
 * Keeps a compression choice as two texts; gzip() is the ready-made pair of "GZIP" and "none".
 */
#include "vukoxml/KompressionsTyp.h"

KompressionsTyp::KompressionsTyp() = default;

KompressionsTyp::KompressionsTyp(const std::string& text, const std::string& second)
    : elementText(text), secondText(second) {}

KompressionsTyp::~KompressionsTyp() = default;

KompressionsTyp KompressionsTyp::gzip() { return KompressionsTyp("GZIP", "none"); }
