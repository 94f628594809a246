#ifndef VUKOUTIL_FILEUTILS_H
#define VUKOUTIL_FILEUTILS_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace vukoutil {

VUKOUTIL_EXPORT bool fileExists(const std::string& path);
// access(2) with the given mode (4 asks for read access): 0 when allowed, -1 when not.
VUKOUTIL_EXPORT int fileAccess(const std::string& path, int mode);
// The whole file into a new buffer allocated with malloc, which the caller frees with free.
// Returns the number of bytes read; 0 (and a null buffer) for none.
VUKOUTIL_EXPORT long readBinaryFromFile(const std::string& path, char*& buffer);
// True on success. Throw std::ios_base::failure when the stream fails midway.
VUKOUTIL_EXPORT bool readStringFromFile(const std::string& path, std::string& content);
VUKOUTIL_EXPORT bool writeString2File(const std::string& path, const std::string& content);
// Relative paths are resolved against the current directory.
VUKOUTIL_EXPORT std::string getAbsolutePath(const std::string& path);
// Size in bytes; -1 when the file cannot be read.
VUKOUTIL_EXPORT long getFileLength(const std::string& path);
// The text after the last '/' or '\'.
VUKOUTIL_EXPORT std::string getOnlyFilenameOfFullFilename(const std::string& path);

}  // namespace vukoutil
}  // namespace vuko

#endif
