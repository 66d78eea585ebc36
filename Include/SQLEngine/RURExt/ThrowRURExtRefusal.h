#ifndef VIREO_SQLENGINE_THROWRUREXTREFUSAL_H
#define VIREO_SQLENGINE_THROWRUREXTREFUSAL_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Raises the RUR layer's refusal of a value: RURException with
    // DIAG_GENERAL_ERROR, the RUR message component, in_key and the value in
    // decimal as its one parameter; no row or column.
    [[noreturn]] void ThrowRURExtRefusal(const wchar_t* in_key, vireo_int64 in_value);
}
}

#endif
