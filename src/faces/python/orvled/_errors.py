"""The exceptions the orvled module raises for the control's failures."""


class DispatchError(Exception):
    """A call through the automation interface failed.

    ``number`` is the control's error number (438 for an unknown member, 383
    for a read-only property, 6 for an overflow, 13 for a type mismatch...),
    ``description`` its standard text, ``message`` the full text with any
    detail.
    """

    def __init__(self, number, description, message=None):
        super().__init__(number, description, message or description)
        self.number = number
        self.description = description
        self.message = message or description

    def __str__(self):
        return f"{self.message} (error {self.number})"


class BagError(ValueError):
    """A bag file that could not be read or written; the text names the file."""


class LibraryError(OSError):
    """A configuration library operation failed; the text names the file."""
