#ifndef VUKOXML_XMLUTILS_H
#define VUKOXML_XMLUTILS_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// The basis library's data-supplier address (six texts).
class DatenLieferant;

// Transliteration choice of XmlUtils::convertStringEncoding. The conversion does not
// consult it: characters a code page cannot hold always become its substitution character.
enum TranslitAction { TRANSLIT_NONE = 0, TRANSLIT_SUBSTITUTE = 1 };

// XML, encoding and text operations of the library. Every operation is static; an
// instance carries nothing.
class VUKOXML_EXPORT XmlUtils {
public:
    XmlUtils();
    virtual ~XmlUtils();

    // --- Files ---------------------------------------------------------------------
    // True when directory + fileName (joined without a separator) exists and is readable.
    static bool checkPath(std::string fileName, std::string directory);
    // Every byte of the file; VukoFileAccessException when it cannot be read or is empty.
    static std::string fileToString(const std::string& path);

    // --- Declaration encoding and string conversion --------------------------------
    // The text converted to targetEncoding, its declaration (if any) naming the target;
    // a text without declaration is taken to be in assumedEncoding (a byte-order mark or the
    // UTF-16/UTF-32 form of "<?" decides first). A target in which written XML does not read
    // back gives VukoException 610001030, a declaration whose bytes are not in the encoding
    // it names 610301001.
    static std::string convertXmlEncoding(const std::string& targetEncoding, const std::string& xml,
                                          const std::string& assumedEncoding);
    // True when the declaration's encoding name matches the pattern; errorText is set in
    // every case (empty on success).
    static bool checkXmlEncoding(const std::string& xml, std::string& errorText, const std::string& pattern);
    // True when the text holds an XML declaration with an encoding.
    static bool hasXmlEncoding(const std::string& xml);
    // The text converted between two code pages (up to its first NUL character).
    static std::string convertStringEncoding(const std::string& targetEncoding, const std::string& sourceEncoding,
                                             TranslitAction action, const std::string& text);
    static std::string convertLatin1ToUTF8(const std::string& text);
    static std::string convertUTF8ToLatin9(const std::string& text);
    // Reads a file and hands it out as UTF-8. A file without declaration is read as UTF-8
    // when its bytes are UTF-8, else as ISO-8859-15 (a byte-order mark or the UTF-16/UTF-32
    // form of "<?" decides first). Never throws: false, with the reason logged, when the file
    // cannot be read, is empty (or a byte-order mark alone), declares an encoding its bytes
    // are not in, or does not decode whole.
    static bool readXmlStringFromFile(const std::string& path, std::string& xml);
    // Writes the text in ISO-8859-15 (or targetEncoding), refusing what the encoding cannot
    // keep: VukoException 610001030 for an encoding in which written XML does not read back,
    // 610301001 naming the character the encoding lacks (or the encoding a declaration names
    // that its bytes are not in). A text without declaration gets one naming the target,
    // unless that is ISO-8859-15 and the written bytes cannot pass for UTF-8.
    static bool writeXmlStringToFile(const std::string& path, const std::string& xml);
    static bool writeXmlStringToFile(const std::string& targetEncoding, const std::string& path,
                                     const std::string& xml);

    // --- Other utilities -------------------------------------------------------------
    // True for 1 to 42 allowed bytes without white space at either end.
    static bool checkBaseStringSType(const std::string& text);
    // Every byte of the set replaced by the whole replacement text.
    static std::string replaceCharacters(const std::string& text, const std::string& characters,
                                         const std::string& replacement);
    // Whether the manufacturer number belongs to the filing service's own form program.
    static bool isMorvexFormular(const std::string& herstellerId);
    // The fixed data-supplier text; the argument is not consulted.
    static std::string getDatenlieferant(const std::string& text);
    // The ten-position semicolon form of an address.
    static std::string formatiereDatenlieferantAlsXMLString(const DatenLieferant& lieferant);
    // A file URI (UTF-8) for an ISO-8859-1 path, or "" when none can be built.
    static std::string convertPathtoURI(const std::string& path);
};

#endif
