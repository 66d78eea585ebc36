#include "RUR/RURStatement.h"

#include <vector>

#include "RUR/IConnection.h"
#include "RUR/RURException.h"
#include "RUR/RURStmtProperties.h"
#include "Support/AttributeData.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    std::vector<vireo_wstring> KeyNumber(vireo_int32 in_key)
    {
        return std::vector<vireo_wstring>(1, NumberConverter::ConvertInt32ToWString(in_key));
    }

    bool IsSwitchKey(RURStmtPropertyKey in_key)
    {
        return (RUR_STMT_RETRIEVE_DATA == in_key) || (RUR_STMT_NOSCAN == in_key);
    }

    // The range of a limited key as the statement holds it.
    struct Limits
    {
        const AttributeData* m_max;
        const AttributeData* m_min;

        // A maximum of 0 means no maximum.
        bool HasMax() const { return m_max && (0 != m_max->GetUIntNativeValue()); }

        // min == max admits that one value only.
        bool IsSingleValue() const
        {
            return m_min && HasMax() && (m_min->GetUIntNativeValue() == m_max->GetUIntNativeValue());
        }

        bool IsAboveMax(vireo_unsigned_native in_value) const
        {
            return HasMax() && (in_value > m_max->GetUIntNativeValue());
        }

        bool IsBelowMin(vireo_unsigned_native in_value) const
        {
            return m_min && (in_value < m_min->GetUIntNativeValue());
        }
    };
}

    RURStatement::RURStatement(IConnection* in_connection, bool in_setDefaults)
        : m_warningListener(nullptr), m_parentConnection(in_connection)
    {
        if (in_setDefaults)
        {
            SetDefaultPropertyValuesAndLimitations();
        }
    }

    RURStatement::~RURStatement()
    {
        ClearPropertyValues();
    }

    SharedPtr<IMessageSource> RURStatement::GetMessageSource()
    {
        return m_parentConnection->GetMessageSource();
    }

    IWarningListener* RURStatement::GetWarningListener()
    {
        return m_warningListener;
    }

    void RURStatement::RegisterWarningListener(IWarningListener* in_listener)
    {
        m_warningListener = in_listener;
    }

    void RURStatement::ClonePropertyMap(std::map<RURStmtPropertyKey, AttributeData*>& out_properties)
    {
        for (const std::pair<const RURStmtPropertyKey, AttributeData*>& entry : out_properties)
        {
            delete entry.second;
        }
        out_properties.clear();
        for (const std::pair<const RURStmtPropertyKey, AttributeData*>& entry : m_properties)
        {
            AutoPtr<AttributeData> copy(entry.second->Clone());
            out_properties[entry.first] = copy.Get();
            copy.Relinquish();
        }
    }

    AttributeData* RURStatement::GetCustomProperty(vireo_int32 in_key)
    {
        VIREO_THROW(RURException(DIAG_INVALID_ATTR_OPT_IDENT, L"CustomPropNotFound",
                                 KeyNumber(in_key), -1, -1));
    }

    AttributeType RURStatement::GetCustomPropertyType(vireo_int32 in_key)
    {
        return GetCustomProperty(in_key)->GetType();
    }

    bool RURStatement::IsCustomProperty(vireo_int32 /* in_key */)
    {
        return false;
    }

    void RURStatement::SetCustomProperty(vireo_int32 in_key, AttributeData* in_value)
    {
        delete in_value;
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"CustomPropNotFound", KeyNumber(in_key), -1, -1));
    }

    ILogger* RURStatement::GetLog()
    {
        return m_parentConnection->GetLog();
    }

    AttributeData* RURStatement::FindProperty(RURStmtPropertyKey in_key) const
    {
        const std::map<RURStmtPropertyKey, AttributeData*>::const_iterator it =
            m_properties.find(in_key);
        return (m_properties.end() == it) ? nullptr : it->second;
    }

    AttributeData* RURStatement::GetNewSimilarValue(RURStmtPropertyKey in_key,
                                                    AttributeData* in_requested)
    {
        VIREO_ASSERT(in_requested);
        RURStmtPropertyLimitKeys limitKeys;
        if (!RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(in_key, limitKeys) ||
            m_properties.empty())
        {
            return nullptr;
        }
        const Limits limits = { FindProperty(limitKeys.m_maxKey), FindProperty(limitKeys.m_minKey) };
        const vireo_unsigned_native value = in_requested->GetUIntNativeValue();
        if (limits.IsSingleValue())
        {
            return nullptr;
        }
        if (limits.IsAboveMax(value))
        {
            return limits.m_max->Clone();
        }
        if (limits.IsBelowMin(value))
        {
            return limits.m_min->Clone();
        }
        return nullptr;
    }

    IConnection* RURStatement::GetParentConnection()
    {
        return m_parentConnection;
    }

    AttributeData* RURStatement::GetProperty(RURStmtPropertyKey in_key)
    {
        AttributeData* value = FindProperty(in_key);
        if (!value)
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"RURStmtPropNotFound", KeyNumber(in_key),
                                     -1, -1));
        }
        return value;
    }

    bool RURStatement::IsValueSupported(RURStmtPropertyKey in_key, AttributeData* in_value)
    {
        VIREO_ASSERT(in_value);
        const vireo_unsigned_native value = in_value->GetUIntNativeValue();
        if (IsSwitchKey(in_key))
        {
            return (0 == value) || (1 == value);
        }
        RURStmtPropertyLimitKeys limitKeys;
        if (!RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(in_key, limitKeys))
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"RURStmtPropLimitNotFound",
                                     KeyNumber(in_key), -1, -1));
        }
        const Limits limits = { FindProperty(limitKeys.m_maxKey), FindProperty(limitKeys.m_minKey) };
        if (limits.IsSingleValue())
        {
            return value == limits.m_max->GetUIntNativeValue();
        }
        return !limits.IsAboveMax(value) && !limits.IsBelowMin(value);
    }

    void RURStatement::NotifyCursorNameChange(const vireo_wstring& /* in_cursorName */)
    {
    }

    void RURStatement::SetProperty(RURStmtPropertyKey in_key, AttributeData* in_value)
    {
        VIREO_ASSERT(in_value);
        AutoPtr<AttributeData> value(in_value);
        const std::pair<std::map<RURStmtPropertyKey, AttributeData*>::iterator, bool> entry =
            m_properties.insert(std::make_pair(in_key, static_cast<AttributeData*>(nullptr)));
        delete entry.first->second;
        entry.first->second = value.Relinquish();
    }

    void RURStatement::OnCancel()
    {
    }

    void RURStatement::ClearCancel()
    {
    }

    void RURStatement::SetDefaultPropertyValuesAndLimitations()
    {
        try
        {
            const std::map<RURStmtPropertyKey, AttributeData*>& defaults =
                RURStmtProperties::GetDefaultStatementProperties();
            for (const std::pair<const RURStmtPropertyKey, AttributeData*>& entry : defaults)
            {
                SetProperty(entry.first, entry.second->Clone());
            }
        }
        catch (...)
        {
            ClearPropertyValues();
            throw;
        }
    }

    void RURStatement::ClearPropertyValues()
    {
        for (const std::pair<const RURStmtPropertyKey, AttributeData*>& entry : m_properties)
        {
            delete entry.second;
        }
        m_properties.clear();
    }
}
}
