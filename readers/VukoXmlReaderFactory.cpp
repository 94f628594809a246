#include "readers/VukoXmlReaderFactory.h"
