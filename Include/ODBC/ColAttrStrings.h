#ifndef VIREO_ODBC_COLATTRSTRINGS_H
#define VIREO_ODBC_COLATTRSTRINGS_H

#include "ODBC/IdNameTable.h"

namespace Vireo
{
namespace ODBC
{
    // The names of the SQLColAttribute field identifiers.
    class ColAttrStrings : public IdNameTable
    {
    public:
        ColAttrStrings();
    };
}
}

#endif
