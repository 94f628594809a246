// Holds nothing but this file's copies of the client-version, test-marker, period and
// case-kind groups of the shared tax constants.
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
