#ifndef VIREO_SUPPORT_CONNECTIONSETTING_H
#define VIREO_SUPPORT_CONNECTIONSETTING_H

#include <vector>

#include "Support/Variant.h"

namespace Vireo
{
namespace Support
{
    enum ConnectionSettingStatus
    {
        CONN_SETTING_OPTIONAL = 0,
        CONN_SETTING_REQUIRED = 1,
        CONN_SETTING_PROCESSED = 2
    };

    // One setting a connect still needs: its label, allowed (or, once
    // processed, known) values, status and whether an empty value will do.
    // The values never hold a TYPE_NULL Variant, and a processed setting
    // never gains a second value.
    class ConnectionSetting
    {
    public:
        ConnectionSetting() : m_status(CONN_SETTING_OPTIONAL), m_allowEmpty(true) {}

        explicit ConnectionSetting(ConnectionSettingStatus in_status)
            : m_status(in_status), m_allowEmpty(true)
        {
        }

        ConnectionSetting(const ConnectionSetting& in_other) = default;

        // Label, status and values; this setting keeps its own allow-empty
        // flag.
        ConnectionSetting& operator=(const ConnectionSetting& in_other);

        bool IsOptional() const { return CONN_SETTING_OPTIONAL == m_status; }
        bool IsRequired() const { return CONN_SETTING_REQUIRED == m_status; }
        bool IsProcessed() const { return CONN_SETTING_PROCESSED == m_status; }
        ConnectionSettingStatus GetStatus() const { return m_status; }
        void SetStatus(ConnectionSettingStatus in_status) { m_status = in_status; }

        void GetLabel(vireo_wstring& out_label) const { out_label = m_label; }
        void SetLabel(const vireo_wstring& in_label) { m_label = in_label; }

        bool AllowsEmpty() const { return m_allowEmpty; }
        void SetAllowEmpty(bool in_allowEmpty) { m_allowEmpty = in_allowEmpty; }

        const std::vector<Variant>& GetValues() const { return m_values; }

        // Replaced by a copy unless in_values is empty, holds a TYPE_NULL
        // value, or this setting is processed and in_values does not hold
        // exactly one value; then nothing changes.
        void SetValues(std::vector<Variant>& in_values);

        // Appended unless TYPE_NULL, or this setting is processed and
        // already has a value.
        void InsertValue(const Variant& in_value);

    private:
        vireo_wstring m_label;
        std::vector<Variant> m_values;
        ConnectionSettingStatus m_status;
        bool m_allowEmpty;
    };
}
}

#endif
