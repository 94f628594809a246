#include "vukoxml/XmlVukoObject.h"

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

namespace {
// Made on first use (objects may be made while other files' statics are), and once: a
// lookup per object would build the category's text each time.
const std::string& loggerKategorie() {
    static const std::string kategorie("vuko.xml.data.XmlVukoObject");
    return kategorie;
}
}  // namespace

// Not locked: callers serialise their calls into the library.
long XmlVukoObject::globalInstanceCounter = 0;

XmlVukoObject::XmlVukoObject() : XmlVukoObject(true) {}

XmlVukoObject::XmlVukoObject(bool leer)
    : encoding("ISO-8859-15"),
      empty(leer),
      instanceId(0),
      logger(vuko::logger::Logger::getInstance(loggerKategorie())) {
    ++globalInstanceCounter;
    instanceId = globalInstanceCounter;
}

XmlVukoObject::XmlVukoObject(const XmlVukoObject& source)
    : encoding(source.getEncoding()),
      empty(source.isEmpty()),
      instanceId(source.getGlobalInstanceID()),
      logger(source.logger) {}  // the same category's logger: no lookup by name per copy

XmlVukoObject::~XmlVukoObject() {}

std::string XmlVukoObject::getEncoding() const { return encoding; }

void XmlVukoObject::setEncoding(const std::string& enc) { encoding = enc; }

bool XmlVukoObject::isEmpty() const { return empty; }

void XmlVukoObject::setEmpty(bool leer) { empty = leer; }

long XmlVukoObject::getGlobalInstanceID() const { return instanceId; }

bool XmlVukoObject::operator==(const XmlVukoObject& other) const {
    // The flags are compared first, which spares building two texts. The text below holds the
    // instance number, so two separately made objects differ in it.
    if (isEmpty() != other.isEmpty()) {
        return false;
    }
    return toString() == other.toString();
}

bool XmlVukoObject::operator==(XmlVukoObject& other) {
    // The casts select the const overload; without them this operator would call itself without
    // end.
    return static_cast<const XmlVukoObject&>(*this) == static_cast<const XmlVukoObject&>(other);
}

bool XmlVukoObject::operator!=(const XmlVukoObject& other) const {
    return !(static_cast<const XmlVukoObject&>(*this) == other);
}

bool XmlVukoObject::operator!=(XmlVukoObject& other) {
    return !(static_cast<const XmlVukoObject&>(*this) == static_cast<const XmlVukoObject&>(other));
}

std::string XmlVukoObject::toString() const {
    // Asked once and kept, so that the enter and leave traces stay paired even if the level
    // changes in between.
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->traceEnter("XmlVukoObject::toString()const");
    }
    const std::string text = "(XmlVukoObject:(ID," + vuko::vukoutil::long2String(getGlobalInstanceID()) +
                             "),(isEmpty," + vuko::vukoutil::bool2String(isEmpty()) + "))";
    if (debug) {
        logger->traceLeave("XmlVukoObject::toString()const");
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const XmlVukoObject& object) {
    const std::string text = object.toString();
    // An unformatted write: a width or fill character set on the stream has no effect on the text.
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::ostream& operator<<(std::ostream& out, XmlVukoObject& object) {
    return out << static_cast<const XmlVukoObject&>(object);
}

}  // namespace xml
}  // namespace vuko
