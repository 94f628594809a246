/*
 * Keeps an encryption choice as two texts; PKCS_7v1_5() is the ready-made pair of "PKCS#7v1.5" and
 * "none".
 */
#include "vukoxml/VerschluesselungsTyp.h"

VerschluesselungsTyp::VerschluesselungsTyp() = default;

VerschluesselungsTyp::VerschluesselungsTyp(const std::string& text, const std::string& second)
    : elementText(text), secondText(second) {}

VerschluesselungsTyp::~VerschluesselungsTyp() = default;

VerschluesselungsTyp VerschluesselungsTyp::PKCS_7v1_5() { return VerschluesselungsTyp("PKCS#7v1.5", "none"); }
