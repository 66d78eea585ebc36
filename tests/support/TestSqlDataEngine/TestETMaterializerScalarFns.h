#ifndef VIREO_TESTS_TESTETMATERIALIZERSCALARFNS_H
#define VIREO_TESTS_TESTETMATERIALIZERSCALARFNS_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;
    class ETMaterializer;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's numeric scalar functions (ABS to TRUNCATE,
    // PI and RAND), until the engine's own factory takes over: each argument
    // is materialized, converted to the call's expected argument type when
    // its SQL type or sign differs, and the member is picked by hand from
    // the result's value type (SIGN unsigned for an unsigned result, POWER
    // by its exponent's type). A select-list rename of such a call gives
    // the call's value. Null for any other node; a numeric function over a
    // value type it has no member for raises std::logic_error. The
    // character-string functions take their narrow or wide member from the
    // character type of the first expected argument (the result's for LEFT,
    // RIGHT, SUBSTRING, INSERT and REPLACE); SPACE encodes into the
    // result's encoding.
    struct TestETMaterializerScalarFns
    {
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValue(SQLEngine::ETMaterializer& in_materializer,
                                                                           SQLEngine::AEValueExpr& in_node);
    };
}
}

#endif
