#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"

#include <sql.h>

#include <cstring>
#include <string>

#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        template <typename T>
        bool OutputMetadataFixed(T in_value, SqlData* io_data)
        {
            io_data->SetNull(false);
            std::memcpy(io_data->GetBuffer(), &in_value, sizeof(in_value));
            return false;
        }

        const vireo_wstring s_nameEscape(L"\\");
        const vireo_wstring s_nameDoubleEscape(L"\\\\");
        const vireo_wstring s_nameQuote(L"\"");
        const vireo_wstring s_nameEscapedQuote(L"\\\"");

        std::string EscapeProcedureNamePart(const vireo_wstring& in_name)
        {
            if (in_name.IsNull())
            {
                return "NULL";
            }
            vireo_wstring escaped(in_name);
            escaped.Replace(s_nameEscape, s_nameDoubleEscape);
            escaped.Replace(s_nameQuote, s_nameEscapedQuote);
            return escaped.GetAsAnsiString(ENC_UTF8);
        }

        const char* ProcedureNameQuote(const vireo_wstring& in_name)
        {
            return in_name.IsNull() ? "" : "\"";
        }
    }

    bool OutputMetadataInHolderWidth(vireo_int32 in_value, SqlData* io_data)
    {
        if (SQL_SMALLINT == io_data->GetMetadata()->GetSqlType())
        {
            return OutputMetadataFixed(static_cast<vireo_int16>(in_value), io_data);
        }
        return OutputMetadataFixed(in_value, io_data);
    }

    bool OutputMetadataByte(vireo_uint8 in_value, SqlData* io_data)
    {
        return OutputMetadataFixed(in_value, io_data);
    }

    vireo_wstring FindMetadataRestriction(const RUR::RURRestrictionMap& in_restrictions,
                                          RUR::RUROutputMetadataColumnTag in_tag)
    {
        const RUR::RURRestrictionMap::const_iterator found = in_restrictions.find(in_tag);
        return (in_restrictions.end() == found) ? vireo_wstring() : found->second;
    }

    void FailMissingProcedure(const RURExtMetadataIdentifier& in_procedure)
    {
        const std::string catalog = EscapeProcedureNamePart(in_procedure.m_catalog);
        const std::string schema = EscapeProcedureNamePart(in_procedure.m_schema);
        const std::string name = EscapeProcedureNamePart(in_procedure.m_name);
        VIREO_ASSERT_MSG(false,
                         "Vireo::RURExt::RURExtSqlDataEngine::OpenProcedure(%s%s%s, %s%s%s, %s%s%s) returned NULL, "
                         "even though that Catalog/Schema/ProcedureName was returned from the metadata helper!",
                         ProcedureNameQuote(in_procedure.m_catalog), catalog.c_str(), ProcedureNameQuote(in_procedure.m_catalog),
                         ProcedureNameQuote(in_procedure.m_schema), schema.c_str(), ProcedureNameQuote(in_procedure.m_schema),
                         ProcedureNameQuote(in_procedure.m_name), name.c_str(), ProcedureNameQuote(in_procedure.m_name));
    }
}
}
