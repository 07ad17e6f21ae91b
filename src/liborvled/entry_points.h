#pragma once

#include "common/orvled_export.h"
#include "platform/component.h"

#include <cstdint>

// The control library's exported entry points, with C linkage so that a
// program can find them by name after loading the library at run time.
extern "C" {

// The library's version, "major.minor.patch".
ORVLED_EXPORT const char* OrvLedVersion();

// The class factory for `classId` ("orvLED.LED" or its class id). Returns
// kResultOk and the factory (owned by the library), or
// kResultClassNotAvailable for any other class.
ORVLED_EXPORT std::int32_t DllGetClassObject(const char* classId, orv::ClassFactory** factory);

// kResultOk when no control made by the library exists and no lock is held,
// so the library may be unloaded; kResultFalse otherwise.
ORVLED_EXPORT std::int32_t DllCanUnloadNow();

// Records the class in the registration file (see orv::RegistrationFile):
// ProgID, class id and the absolute path of this library. Other entries are
// kept. kResultFail when the file cannot be written.
ORVLED_EXPORT std::int32_t DllRegisterServer();

// Removes the class from the registration file; kResultOk also when it was
// not registered.
ORVLED_EXPORT std::int32_t DllUnregisterServer();
}
