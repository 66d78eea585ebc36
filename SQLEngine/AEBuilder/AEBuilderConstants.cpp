#include "SQLEngine/AEBuilder/AEBuilderConstants.h"

namespace Vireo
{
namespace SQLEngine
{
    const Support::vireo_wstring AE_EXPR_COLUMN_PREFIX(L"EXPR_");
    const Support::vireo_wstring AE_DML_SEARCH_ESCAPE(L"\\");
    const Support::vireo_wstring AE_DML_IDENTIFIER_QUOTE(L"\"");
}
}
