#include "SQLEngine/RURExt/RURExtNativeResultSet.h"

#include "RUR/IColumns.h"
#include "RUR/RURException.h"
#include "Support/ErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtNativeResultSet::RURExtNativeResultSet()
    {
    }

    RURExtNativeResultSet::~RURExtNativeResultSet()
    {
    }

    AutoPtr<RUR::IColumns> RURExtNativeResultSet::GetColumns(const AEValueList&)
    {
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"EmptyColumnsClauseError"), -1, -1));
    }
}
}
