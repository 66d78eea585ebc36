/*
 * Supplies MIN and MAX over character columns by building a collator from the column's collation
 * and encoding and giving it to the variable-length base, which owns it and does all the folding
 * and merging.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"

#include "RUR/ICollation.h"
#include "RUR/IColumn.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The collator of the column's collation for the column's encoding; the
    // collation itself is not kept.
    Support::AutoPtr<RUR::ICollator> CreateExtremeCharCollator(const RUR::IColumn& in_column)
    {
        const Support::SharedPtr<RUR::ICollation> collation = in_column.GetCollation();
        VIREO_ASSERT(!collation.IsNull());
        return collation->CreateCollator(in_column.GetMetadata()->GetEncoding());
    }
}

    ETExtremeCharHashAggrFn::ETExtremeCharHashAggrFn(SEAggrFunctionID in_functionID, const RUR::IColumn& in_column) :
        ETExtremeVarLengthHashAggrFn(in_functionID, in_column, CreateExtremeCharCollator(in_column))
    {
        // The base reads a null collator as a request for plain byte order, so a missing one would
        // silently change the ordering of text.
        VIREO_ASSERT(!m_collator.IsNull());
    }

    ETExtremeCharHashAggrFn::~ETExtremeCharHashAggrFn()
    {
    }

    Support::vireo_wstring ETExtremeCharHashAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(L"ETExtremeCharHashAggrFn");
    }
}
}
