import QtQuick

// The one form mechanism: validate() checks every field inside it together and
// each field keeps its message until the next validate(). A field is any item
// with `formField: true` and a `validate()` that shows its own message and
// returns whether it passed. Enter in a field emits `accepted`.
FocusScope {
    id: form

    readonly property bool isForm: true

    signal accepted()

    function fields() {
        const found = []
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.formField === true)
                    found.push(child)
                else if (child.isForm !== true)
                    visit(child)
            }
        }
        visit(form)
        return found
    }

    // Runs every field's rule; the first failing field takes the focus.
    function validate() {
        let firstFailed = null
        for (const field of fields()) {
            if (!field.validate() && firstFailed === null)
                firstFailed = field
        }
        if (firstFailed !== null)
            firstFailed.forceActiveFocus()
        return firstFailed === null
    }

    function submit() {
        accepted()
    }
}
