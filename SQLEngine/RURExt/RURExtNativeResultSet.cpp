#include "SQLEngine/RURExt/RURExtNativeResultSet.h"

#include "RUR/IColumns.h"
#include "RUR/RURException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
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

    RURExtNativeResultSet::RURExtNativeResultSet(const vireo_wstring& in_nativeText) :
        m_nativeText(in_nativeText)
    {
        if (0 == m_nativeText.GetLength())
        {
            SE_THROW_LOGIC_ERROR("RURExt/RURExtNativeResultSet");
        }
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
