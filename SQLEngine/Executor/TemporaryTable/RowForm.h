#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ROWFORM_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ROWFORM_H

#include "rowform.h"

namespace Vireo
{
    // Owns one first-party row format.
    class RowForm
    {
    public:
        // in_aligns: one alignment byte per column. Throws std::bad_alloc
        // when memory runs out and std::runtime_error for an invalid
        // description; any other failure ends the process.
        RowForm(unsigned in_ncols, const unsigned char* in_aligns);

        ~RowForm();

        rowform_s* Get() const { return m_form; }

    private:
        RowForm(const RowForm&) = delete;
        RowForm& operator=(const RowForm&) = delete;

        rowform_s* m_form;
    };
}

#endif
