#ifndef VIREO_RUR_RURSTATEMENT_H
#define VIREO_RUR_RURSTATEMENT_H

#include <map>

#include "RUR/IStatement.h"

namespace Vireo
{
namespace RUR
{
    // The base of a driver's statement: a typed property map with the
    // default of every statement key and the range checks of the limited
    // keys. The ODBC statement handle serialises the calls, so there is no
    // lock.
    class RURStatement : public IStatement
    {
    public:
        // in_connection is not owned. With in_setDefaults the statement
        // starts with its own copies of the defaults.
        RURStatement(IConnection* in_connection, bool in_setDefaults);

        ~RURStatement() override;

        // The parent connection's.
        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;

        Support::IWarningListener* GetWarningListener() override;

        void RegisterWarningListener(Support::IWarningListener* in_listener) override;

        void ClonePropertyMap(
            std::map<RURStmtPropertyKey, Support::AttributeData*>& out_properties) override;

        // The base has no custom properties: reading raises HY092
        // "CustomPropNotFound" with the key, writing frees the value and
        // raises the same key as a general error.
        Support::AttributeData* GetCustomProperty(vireo_int32 in_key) override;
        Support::AttributeType GetCustomPropertyType(vireo_int32 in_key) override;
        bool IsCustomProperty(vireo_int32 in_key) override;
        void SetCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value) override;

        // The parent connection's.
        Support::ILogger* GetLog() override;

        // The limit nearest to the value when it lies outside the statement's
        // own limits, else null; owned by the caller.
        Support::AttributeData* GetNewSimilarValue(RURStmtPropertyKey in_key,
                                                   Support::AttributeData* in_requested) override;

        IConnection* GetParentConnection() override;

        // A key never stored raises "RURStmtPropNotFound" with its number.
        Support::AttributeData* GetProperty(RURStmtPropertyKey in_key) override;

        // Retrieve-data and no-scan accept 0 and 1; a limited key checks the
        // statement's own limits (a maximum of 0 is none); any other key
        // raises "RURStmtPropLimitNotFound". An unsupported value is an
        // answer, never an exception.
        bool IsValueSupported(RURStmtPropertyKey in_key, Support::AttributeData* in_value) override;

        void NotifyCursorNameChange(const Support::vireo_wstring& in_cursorName) override;

        // Takes in_value over without validating it: callers check with
        // IsValueSupported first.
        void SetProperty(RURStmtPropertyKey in_key, Support::AttributeData* in_value) override;

        void OnCancel() override;

        void ClearCancel() override;

    protected:
        // Stores a copy of every default, replacing what is there.
        void SetDefaultPropertyValuesAndLimitations();

        void ClearPropertyValues();

    private:
        RURStatement(const RURStatement&) = delete;
        RURStatement& operator=(const RURStatement&) = delete;

        // The stored value, or null when the key has none.
        Support::AttributeData* FindProperty(RURStmtPropertyKey in_key) const;

        std::map<RURStmtPropertyKey, Support::AttributeData*> m_properties;
        Support::IWarningListener* m_warningListener;
        IConnection* m_parentConnection;
    };
}
}

#endif
