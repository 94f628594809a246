/*
 * Turns the exception being handled into a text or a code by throwing it again and letting the
 * catch clauses sort it by type. currentFailureText deals with memory and Xerces failures itself
 * and leaves the rest to currentStandardFailureText.
 */
#include "platform/CurrentFailure.h"

#include <exception>
#include <new>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/StrX.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace vukoxml {

std::string currentStandardFailureText() {
    try {
        // Without an exception in flight, a bare throw ends the program through std::terminate.
        throw;
    } catch (const ::VukoException& e) {
        return e.toString();
    } catch (const vuko::exception::VukoException& e) {
        return e.getMessage();
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::exception* e) {
        // Covers exceptions thrown as pointers; a null pointer has no what() to ask. The object is
        // not deleted here.
        return e != nullptr ? e->what() : "Unbekannter Fehler";
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

std::string currentFailureText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Speicher erschoepft (std::bad_alloc)";
    } catch (const xercesc::OutOfMemoryException&) {
        return "Speicher erschoepft (xercesc::OutOfMemoryException)";
    } catch (const xercesc::XMLException& e) {
        return "XMLException: " + StrX(e.getMessage()).toLatin9();
    } catch (const xercesc::SAXException& e) {
        return "SAXException: " + StrX(e.getMessage()).toLatin9();
    } catch (const xercesc::DOMException& e) {
        return "DOMException: " + StrX(e.getMessage()).toLatin9();
    } catch (...) {
        // The exception is still being handled inside this block, so the called function can throw
        // it once more.
        return currentStandardFailureText();
    }
}

vuko_fehlercode currentFailureCode(vuko_fehlercode fallback) {
    try {
        throw;
    } catch (const ::VukoException& e) {
        // A carried code of 0 is replaced, so 0 is returned only if fallback itself is 0.
        return e.getCode() != 0 ? e.getCode() : fallback;
    } catch (const vuko::exception::VukoException& e) {
        return e.getErrorcode() != 0 ? e.getErrorcode() : fallback;
    } catch (...) {
        return fallback;
    }
}

}  // namespace vukoxml
}  // namespace vuko
