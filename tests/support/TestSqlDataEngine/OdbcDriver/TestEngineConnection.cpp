/*
 * Turns a connection string into the properties and engine switches that one connection of the
 * engine's test driver answers with. Construction and reset set the fixed store properties;
 * Connect then adds what the string names. Two tables decide where a key goes: switch texts are
 * kept unparsed in m_dataEngineSettings for readers of GetDataEngineSettings, while numeric texts
 * become typed attributes set on the connection itself. Connect works in two phases, reading first
 * and storing second, so values must be parsed before the first SetProperty call.
 */
#include "support/TestSqlDataEngine/OdbcDriver/TestEngineConnection.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnProperties.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/Variant.h"

#include "support/TestSqlDataEngine/OdbcDriver/TestEngineStatement.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Ties a connection string key to the engine property whose number is stored with the
        // key's text.
        struct EngineSwitchKey
        {
            const wchar_t* m_key;
            SQLEngine::RURExtDataEnginePropertyKey m_property;
        };

        // Connect walks this table in order, so the stored settings follow this order and not that
        // of the connection string. A new switch needs only a new row.
        const EngineSwitchKey ENGINE_SWITCH_KEYS[] = {
            { L"ETreeLog", SQLEngine::RUREXT_DATAENGINE_LOG_EXECUTION_TREE },
            { L"PushDown", SQLEngine::RUREXT_DATAENGINE_PUSH_DOWN_INTO_TABLES },
            { L"CoveringIndexes", SQLEngine::RUREXT_DATAENGINE_USE_COVERING_INDEXES },
            { L"CacheTables", SQLEngine::RUREXT_DATAENGINE_ENABLE_TABLE_CACHING },
        };

        // Ties a connection string key to a connection property; the property also decides the
        // width its number is checked against.
        struct ConnectionPropertyKey
        {
            const wchar_t* m_key;
            RUR::RURConnPropertyKey m_property;
        };

        // None of these properties is among those SetStoreProperties sets, so a key here cannot
        // override the fixed store answers.
        const ConnectionPropertyKey CONNECTION_PROPERTY_KEYS[] = {
            { L"NullCollation", RUR::RUR_CONN_NULL_COLLATION },
            { L"CursorSensitivity", RUR::RUR_CONN_CURSOR_SENSITIVITY },
            { L"ParamArraySelects", RUR::RUR_CONN_PARAM_ARRAY_SELECTS },
            { L"Compress", RUR::RUR_CONN_SHOULD_COMPRESS },
        };

        [[noreturn]] void ThrowInvalidValue()
        {
            throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, vireo_wstring(L"InvalidAttrVal"));
        }

        // The value as the property's type holds it; a text that is no
        // unsigned decimal number of that width is refused.
        AttributeData* MakePropertyValue(RUR::RURConnPropertyKey in_property, const std::string& in_text)
        {
            // The width comes from the property itself, so the table needs no type column.
            const AttributeType type = RUR::RURConnProperties::GetPropertyType(in_property);
            const vireo_uint64 limit = (ATTR_UINT16 == type)   ? std::numeric_limits<vireo_uint16>::max()
                                       : (ATTR_UINT32 == type) ? std::numeric_limits<vireo_uint32>::max()
                                                               : std::numeric_limits<vireo_unsigned_native>::max();
            // The digit check comes before strtoull because that function would accept leading
            // blanks and a sign: "-1" would wrap to a huge number instead of being refused.
            if (in_text.empty() || (std::string::npos != in_text.find_first_not_of("0123456789")))
            {
                ThrowInvalidValue();
            }
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good value.
            errno = 0;
            const unsigned long long value = std::strtoull(in_text.c_str(), nullptr, 10);
            // ERANGE catches what overflows the 64-bit parse, the limit what overflows the
            // property: "65536" parses well but exceeds 65535 and is refused for a 16-bit
            // property.
            if ((ERANGE == errno) || (value > limit))
            {
                ThrowInvalidValue();
            }
            switch (type)
            {
                case ATTR_UINT16:
                    return AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(value));
                case ATTR_UINT32:
                    return AttributeData::MakeNewUInt32AttributeData(static_cast<vireo_uint32>(value));
                case ATTR_UINT_NATIVE:
                    return AttributeData::MakeNewUIntNativeAttributeData(static_cast<vireo_unsigned_native>(value));
                // A property of another type cannot be set from a number here, so even a
                // well-formed text is refused.
                default:
                    ThrowInvalidValue();
            }
        }
    }

    TestEngineConnection::TestEngineConnection(RUR::IEnvironment* in_environment) :
        RUR::RURConnection(in_environment, true)
    {
        SetStoreProperties();
    }

    TestEngineConnection::~TestEngineConnection()
    {
    }

    RUR::IStatement* TestEngineConnection::CreateStatement()
    {
        return new TestEngineStatement(this);
    }

    void TestEngineConnection::Connect(const RUR::RURConnSettingRequestMap& in_settings)
    {
        // Read whole before anything is kept: a refused value leaves the
        // connection as it was.
        std::vector<std::pair<vireo_uint16, std::string>> engineSettings;
        // AutoPtr frees the values already made when a later key is refused: with a good
        // "NullCollation" and "x" for "Compress", the first value is deleted and no property
        // changes.
        std::vector<std::pair<RUR::RURConnPropertyKey, AutoPtr<AttributeData>>> properties;
        for (const EngineSwitchKey& key : ENGINE_SWITCH_KEYS)
        {
            const Variant* value = nullptr;
            if (GetOptionalSetting(vireo_wstring(key.m_key), in_settings, &value))
            {
                // The text is not checked, so a switch never makes Connect refuse the string.
                engineSettings.emplace_back(static_cast<vireo_uint16>(key.m_property),
                                            value->GetWStringValue().GetAsUTF8());
            }
        }
        for (const ConnectionPropertyKey& key : CONNECTION_PROPERTY_KEYS)
        {
            const Variant* value = nullptr;
            if (GetOptionalSetting(vireo_wstring(key.m_key), in_settings, &value))
            {
                properties.emplace_back(key.m_property, AutoPtr<AttributeData>(MakePropertyValue(
                                                            key.m_property, value->GetWStringValue().GetAsUTF8())));
            }
        }
        for (auto& property : properties)
        {
            // Relinquish gives up the AutoPtr's hold as the value is handed over, so the vector
            // does not delete it as well.
            SetProperty(property.first, property.second.Relinquish());
        }
        // The swap replaces the whole list, so a switch from an earlier Connect does not linger
        // when its key is now absent.
        m_dataEngineSettings.swap(engineSettings);
        SetConnectionSettings(in_settings);
    }

    void TestEngineConnection::UpdateConnectionSettings(const RUR::RURConnSettingRequestMap& /* in_settings */,
                                                        RUR::RURConnSettingResponseMap& /* out_neededSettings */)
    {
    }

    // Settings and properties stay in place here; the switch list changes only through Connect or
    // DoReset.
    void TestEngineConnection::Disconnect()
    {
    }

    void TestEngineConnection::DoReset()
    {
        m_dataEngineSettings.clear();
        SetStoreProperties();
    }

    // Each call makes new attribute values, so it can run again on reset as it did at
    // construction.
    void TestEngineConnection::SetStoreProperties()
    {
        // What the engine's context reads when it is made: no catalog names
        // (so no current catalog is needed), identifiers as written.
        SetProperty(RUR::RUR_CONN_CATALOG_NAME, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
        SetProperty(RUR::RUR_CONN_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(4));
        SetProperty(RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(3));
        SetProperty(RUR::RUR_CONN_DATA_SOURCE_READ_ONLY,
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
        SetProperty(RUR::RUR_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(0));
        // The store's DDL: CREATE and DROP TABLE, CREATE and DROP INDEX
        // (SQL_CT_CREATE_TABLE, SQL_DT_DROP_TABLE, SQL_DI_CREATE_INDEX |
        // SQL_DI_DROP_INDEX), no table constraints.
        SetProperty(RUR::RUR_CONN_CREATE_TABLE, AttributeData::MakeNewUInt32AttributeData(SQL_CT_CREATE_TABLE));
        SetProperty(RUR::RUR_CONN_DROP_TABLE, AttributeData::MakeNewUInt32AttributeData(SQL_DT_DROP_TABLE));
        SetProperty(RUR::RUR_CONN_DDL_INDEX,
                    AttributeData::MakeNewUInt32AttributeData(SQL_DI_CREATE_INDEX | SQL_DI_DROP_INDEX));
    }
}
}
