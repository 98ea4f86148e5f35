# Files of this subsystem, by layer.
