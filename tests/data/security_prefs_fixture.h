#pragma once
// The keys and salt the data tests protect their records with (the known answers of
// security_prefs_test.cpp were made with them).

#include "data/security_prefs.h"

namespace Varnel {

inline SecurityPrefsDef TestDef() {
    return {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
            "00112233445566778899aabbccddeeff",
            {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
}

}  // namespace Varnel
