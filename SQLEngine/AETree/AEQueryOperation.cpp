#include "SQLEngine/AETree/AEQueryOperation.h"

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUERY_OPERATION_FILE = "AETree/AEQueryOperation";
}

namespace Vireo
{
namespace SQLEngine
{
    AEQueryOperation::AEQueryOperation()
    {
    }

    AEQueryOperation::AEQueryOperation(const AEQueryOperation& in_other) : AENode(in_other)
    {
    }

    bool AEQueryOperation::IsQueryOperation() const
    {
        return true;
    }

    AEQueryOperation* AEQueryOperation::GetAsQueryOperation()
    {
        return this;
    }

    const AEQueryOperation* AEQueryOperation::GetAsQueryOperation() const
    {
        return this;
    }

    AESort* AEQueryOperation::GetAsSort()
    {
        SE_THROW_INVALID_OPR("GetAsSort", QUERY_OPERATION_FILE);
    }

    const AESort* AEQueryOperation::GetAsSort() const
    {
        SE_THROW_INVALID_OPR("GetAsSort", QUERY_OPERATION_FILE);
    }

    AETopNSort* AEQueryOperation::GetAsTopNSort()
    {
        SE_THROW_INVALID_OPR("GetAsTopNSort", QUERY_OPERATION_FILE);
    }

    const AETopNSort* AEQueryOperation::GetAsTopNSort() const
    {
        SE_THROW_INVALID_OPR("GetAsTopNSort", QUERY_OPERATION_FILE);
    }

    AutoPtr<RUR::RURResultSetColumns> AEQueryOperation::CreateResultSetColumns()
    {
        std::vector<vireo_uint16> indexes(GetColumnCount());
        for (vireo_uint16 i = 0; i < indexes.size(); ++i)
        {
            indexes[i] = i;
        }
        return CreateResultSetColumns(indexes);
    }

    AutoPtr<RUR::RURResultSetColumns> AEQueryOperation::CreateResultSetColumns(
        const std::vector<vireo_uint16>& in_indexes)
    {
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        for (vireo_uint16 index : in_indexes)
        {
            AutoPtr<AEColumnHolder> holder(new AEColumnHolder(GetColumn(index)));
            columns->AddColumn(holder.Get());
            holder.Relinquish();
        }
        return columns;
    }

    void AEQueryOperation::UpdateResultSetColumns(RUR::IColumns* in_columns)
    {
        VIREO_ASSERT(in_columns);
        const vireo_uint16 count = in_columns->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            static_cast<AEColumnHolder*>(in_columns->GetColumn(i))->Reset(GetColumn(i));
        }
    }

    bool AEQueryOperation::FindColumn(const vireo_wstring& in_name, vireo_uint16& io_index,
                                      bool in_caseSensitive)
    {
        if (0 == in_name.GetLength())
        {
            SE_THROW_INVALID_ARG(QUERY_OPERATION_FILE);
        }
        bool found = false;
        const vireo_uint16 count = GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            vireo_wstring name;
            GetColumn(i)->GetName(name);
            if (!name.IsEqual(in_name, in_caseSensitive))
            {
                continue;
            }
            io_index = i;
            if (found)
            {
                LocalizableStringVecBuilder params(1);
                params.AddParameter(name);
                SETHROW(SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, std::move(params.GetParameters())));
            }
            found = true;
        }
        return found;
    }
}
}
