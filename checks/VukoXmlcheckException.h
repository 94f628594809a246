#ifndef VUKOXML_CHECKS_VUKOXMLCHECKEXCEPTION_H
#define VUKOXML_CHECKS_VUKOXMLCHECKEXCEPTION_H

#include <string>

#include "vukoxml/VukoException.h"

// A check on raw XML text cannot be carried out (code 610301001).
class VukoXmlcheckException : public ::VukoException {
public:
    explicit VukoXmlcheckException(const std::string& message);
    ~VukoXmlcheckException() noexcept override;
};

// A searched tag is missing from the text (code 610301001).
class VukoXmlcheckNotFoundException : public VukoXmlcheckException {
public:
    explicit VukoXmlcheckNotFoundException(const std::string& message);
    ~VukoXmlcheckNotFoundException() noexcept override;
};

#endif
