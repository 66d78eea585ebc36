#include "ODBC/DataParamSource.h"

#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ParamValueWidening.h"
#include "RUR/BadStateException.h"
#include "RUR/IConnection.h"
#include "Support/AttributeData.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        [[noreturn]] void ThrowCannotSet()
        {
            throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(L"CannotSetParmSrcAttrDuringPushData"), -1,
                                         -1);
        }
    }

    DataParamSource::DataParamSource(ImplParamDescriptorRecord& in_record, bool in_copy) :
        ImplParamSource(in_record, in_copy),
        m_value(GetIpdRecord().GetRURConnection()->GetSqlDataFactory()->CreateNewSqlData(
            GetIpdRecord().GetMetadata())),
        m_inUse(m_value.Get()),
        m_isInputDefault(false)
    {
    }

    DataParamSource::DataParamSource(const DataParamSource& in_other) :
        ImplParamSource(in_other),
        m_value(GetIpdRecord().GetRURConnection()->GetSqlDataFactory()->CreateNewSqlData(
            GetIpdRecord().GetMetadata())),
        m_inUse(m_value.Get()),
        m_isInputDefault(in_other.m_isInputDefault)
    {
        m_value->SetNull(in_other.m_value->IsNull());
    }

    DataParamSource::~DataParamSource()
    {
    }

    void DataParamSource::SetCaseSensitive(bool) { ThrowCannotSet(); }
    void DataParamSource::SetIntervalPrecision(vireo_int32) { ThrowCannotSet(); }
    void DataParamSource::SetLength(vireo_uint64) { ThrowCannotSet(); }
    void DataParamSource::SetName(const vireo_wstring&) { ThrowCannotSet(); }
    void DataParamSource::SetParameterType(RUR::RURParameterType) { ThrowCannotSet(); }
    void DataParamSource::SetPrecision(vireo_int16) { ThrowCannotSet(); }
    void DataParamSource::SetScale(vireo_int16) { ThrowCannotSet(); }
    void DataParamSource::SetEncoding(EncodingType) { ThrowCannotSet(); }
    void DataParamSource::SetNullable(RUR::RURNullable) { ThrowCannotSet(); }
    void DataParamSource::SetSQLType(vireo_int16) { ThrowCannotSet(); }
    void DataParamSource::SetUnnamed(bool) { ThrowCannotSet(); }
    void DataParamSource::SetMetadata(AutoPtr<SqlTypeMetadata>) { ThrowCannotSet(); }
    void DataParamSource::SetUnsigned(bool) { ThrowCannotSet(); }
    void DataParamSource::SetCustomField(vireo_int16, AutoPtr<AttributeData>) { ThrowCannotSet(); }

    SqlData& DataParamSource::UseWiderValue(vireo_int16 in_sqlType)
    {
        for (const std::unique_ptr<WiderValue>& wider : m_widerValues)
        {
            if (wider->m_sqlType == in_sqlType)
            {
                m_inUse = wider->m_value.Get();
                return *m_inUse;
            }
        }
        std::unique_ptr<WiderValue> wider(new WiderValue{ in_sqlType, AutoPtr<SqlTypeMetadata>(), AutoPtr<SqlData>() });
        wider->m_metadata = ParamValueWidening::MakeWiderType(GetIpdRecord().GetMetadata(), in_sqlType);
        wider->m_value = GetIpdRecord().GetRURConnection()->GetSqlDataFactory()->CreateNewSqlData(*wider->m_metadata);
        m_widerValues.push_back(std::move(wider));
        m_inUse = m_widerValues.back()->m_value.Get();
        return *m_inUse;
    }

    bool DataParamSource::IsNull()
    {
        return m_inUse->IsNull();
    }

    bool DataParamSource::IsInputDefaultValue()
    {
        return m_isInputDefault;
    }

    const void* DataParamSource::ReadInputData(vireo_uint32& out_length) const
    {
        if (m_inUse->IsNull())
        {
            return nullptr;
        }
        out_length = m_inUse->GetLength();
        return m_inUse->GetBuffer();
    }
}
}
