#ifndef VIREO_TESTS_RECORDINGBULKLISTENER_H
#define VIREO_TESTS_RECORDINGBULKLISTENER_H

#include <utility>
#include <vector>

#include "Support/ConversionResult.h"
#include "Support/IBulkConversionListener.h"

namespace TypedDataTestFakes
{
    // Keeps every posted result with the row number it was posted under.
    // Functors post the shared process-wide results, so their addresses
    // identify them.
    class RecordingBulkListener : public Vireo::Support::IBulkConversionListener
    {
    public:
        void Post(const Vireo::Support::ConversionResult& in_result) override
        {
            m_posts.push_back(std::make_pair(m_rowNumber, &in_result));
        }

        vireo_uint32& GetRowNumberSource() const override { return m_rowNumber; }

        void RegisterRowNumberSource(vireo_uint32& in_rowNumberSource) override
        {
            m_rowNumber = in_rowNumberSource;
        }

        void Reset() override { m_posts.clear(); }

        std::vector<vireo_uint32> GetPostRows() const
        {
            std::vector<vireo_uint32> rows;
            for (const auto& post : m_posts)
            {
                rows.push_back(post.first);
            }
            return rows;
        }

        mutable vireo_uint32 m_rowNumber = 0;
        std::vector<std::pair<vireo_uint32, const Vireo::Support::ConversionResult*>> m_posts;
    };
}

#endif
