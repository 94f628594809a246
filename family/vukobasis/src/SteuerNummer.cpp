/*
 * Keeps the given text as the number, without checking it.
 */
#include "vukobasis/SteuerNummer.h"

SteuerNummer::SteuerNummer(const std::string& text) : nummer(text) {}
