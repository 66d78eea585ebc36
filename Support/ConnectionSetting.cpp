/*
 * Assigns connection settings and guards changes to their value lists: null variants are refused,
 * and once IsProcessed() holds, neither setter accepts more than one value. Refused input is
 * ignored without an error.
 */
#include "Support/ConnectionSetting.h"

#include <algorithm>

namespace Vireo
{
namespace Support
{
    ConnectionSetting& ConnectionSetting::operator=(const ConnectionSetting& in_other)
    {
        if (this != &in_other)
        {
            // Both copies are made before any member changes, so an exception while copying leaves
            // the setting as it was.
            vireo_wstring label(in_other.m_label);
            std::vector<Variant> values(in_other.m_values);
            m_label.Swap(label);
            m_values.swap(values);
            m_status = in_other.m_status;
        }
        return *this;
    }

    void ConnectionSetting::SetValues(std::vector<Variant>& in_values)
    {
        // A processed setting offered two values, or any setting offered none, keeps its old list.
        if (in_values.empty() || (IsProcessed() && (1 != in_values.size())))
        {
            return;
        }
        const bool hasNull =
            std::any_of(in_values.begin(), in_values.end(), [](const Variant& in_value) {
                return Variant::TYPE_NULL == in_value.GetValueType();
            });
        if (hasNull)
        {
            return;
        }
        std::vector<Variant> values(in_values);
        m_values.swap(values);
    }

    void ConnectionSetting::InsertValue(const Variant& in_value)
    {
        // After processing, a value is added only while the list is empty.
        if ((Variant::TYPE_NULL == in_value.GetValueType()) || (IsProcessed() && !m_values.empty()))
        {
            return;
        }
        m_values.push_back(in_value);
    }
}
}
