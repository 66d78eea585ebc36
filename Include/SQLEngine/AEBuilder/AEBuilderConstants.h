#ifndef VIREO_SQLENGINE_AEBUILDERCONSTANTS_H
#define VIREO_SQLENGINE_AEBUILDERCONSTANTS_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // "EXPR_": the prefix of the names given to unnamed select-list items.
    extern const Support::vireo_wstring AE_EXPR_COLUMN_PREFIX;

    // A single backslash: the search-pattern escape of the DML builder's
    // catalog request for the best row identifier.
    extern const Support::vireo_wstring AE_DML_SEARCH_ESCAPE;

    // A single double quote: the identifier quote of that request.
    extern const Support::vireo_wstring AE_DML_IDENTIFIER_QUOTE;
}
}

#endif
