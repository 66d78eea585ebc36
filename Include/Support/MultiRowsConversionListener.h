#ifndef VIREO_SUPPORT_MULTIROWSCONVERSIONLISTENER_H
#define VIREO_SUPPORT_MULTIROWSCONVERSIONLISTENER_H

#include <set>

#include "Support/IBulkConversionListener.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;

    // The listener of the bulk conversion of one column: reports each result
    // at once with its row and column and remembers which rows had warnings
    // and which had errors. Belongs to one conversion on one thread.
    class MultiRowsConversionListener : public IBulkConversionListener
    {
    public:
        // The column number is the index plus one. Neither the counter nor
        // the warning listener is owned; both must outlive this object.
        MultiRowsConversionListener(vireo_uint16 in_columnIndex,
                                    vireo_uint32& in_rowNumberSource,
                                    IWarningListener& in_warningListener);

        ~MultiRowsConversionListener() override;

        // Checks the result without throwing (a listener may still throw)
        // and records the current row as an error or a warning row.
        void Post(const ConversionResult& in_result) override;

        vireo_uint32& GetRowNumberSource() const override;

        void RegisterRowNumberSource(vireo_uint32& in_rowNumberSource) override;

        void Reset() override;

        vireo_uint16 GetColumnNumber() const { return m_columnNumber; }

        const std::set<vireo_uint32>& GetWarningRows() const { return m_warningRows; }

        const std::set<vireo_uint32>& GetErrorRows() const { return m_errorRows; }

    private:
        MultiRowsConversionListener(const MultiRowsConversionListener&) = delete;
        MultiRowsConversionListener& operator=(const MultiRowsConversionListener&) = delete;

        void OnWarning();

        vireo_uint16 m_columnNumber;
        vireo_uint32& m_rowNumberSource;
        IWarningListener& m_warningListener;
        std::set<vireo_uint32> m_warningRows;
        std::set<vireo_uint32> m_errorRows;
    };
}
}

#endif
